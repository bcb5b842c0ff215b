/*
 * A routine lowers the clock while the update shows it and ends the level once it is negative.
 * Zero is still shown for a second: from 120, the 121st tick ends the level.
 */
#include "flow/countdown_timer.h"

#include "flow/game_manager.h"
#include "flow/scene_switch.h"

#include <string>

namespace o17 {

namespace {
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
    if (timess < 0) {
        stopRoutine("LooseTime");
        // Reached again on later updates, as `timess` stays negative; the game manager ignores the
        // repeats.
        endLevel();
    }
}

void CountdownTimer::endLevel() const {
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    if (outcome_ == Outcome::LevelComplete) {
        manager->LevelComplete();
    } else {
        manager->GameOver();
    }
}

}  // namespace o17
