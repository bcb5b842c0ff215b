// Survive the clock: when the countdown has run out the level is won.
#pragma once

#include "flow/countdown_timer.h"

namespace o17 {

class Timers1 : public CountdownTimer {
public:
    Timers1() : CountdownTimer(Outcome::LevelComplete) {}

    static void bind(TypeBuilder<Timers1>& t) { bindCountdown(t); }
};

}  // namespace o17
