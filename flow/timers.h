// Beat the clock: when the countdown has run out the level is lost.
#pragma once

#include "flow/countdown_timer.h"

namespace o17 {

class Timers : public CountdownTimer {
public:
    Timers() : CountdownTimer(Outcome::GameOver) {}

    static void bind(TypeBuilder<Timers>& t) { bindCountdown(t); }
};

}  // namespace o17
