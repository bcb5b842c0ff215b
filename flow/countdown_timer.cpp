// SPDX-License-Identifier: MIT
// The countdown timers: their clock, label and the level's end.
#include "flow/countdown_timer.h"

#include "common/level_session.h"
#include "common/scene_switch.h"

#include <string>

namespace o17 {

namespace {
// Counts whole seconds down in a routine, while each update writes the count to the label and ends
// the level once it is negative.
constexpr float kTick = 1.0f;
}

void CountdownTimer::onStart() { startRoutine("LooseTime"); }

Routine CountdownTimer::LooseTime() {
    for (;;) {
        co_await wait(kTick);
        --timess;
    }
}

void CountdownTimer::onUpdate() {
    showText(Timess, std::to_string(timess));
    // Zero still lasts a full tick: a start of 120 ends the level at -1, after 121 waits.
    if (timess < 0) {
        stopRoutine("LooseTime");
        endLevel();
    }
}

void CountdownTimer::endLevel() const {
    if (outcome_ == Outcome::LevelComplete)
        level_session::complete();
    else
        level_session::lose(level_session::kTimeRanOut);
}

}  // namespace o17
