// SPDX-License-Identifier: MIT
// A countdown of whole seconds shown in a label; when it has run past zero the level ends with the
// outcome its class gives. Timers1 (survive the clock) and Timers (beat the clock) share this body.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class CountdownTimer : public Behaviour {
public:
    enum class Outcome { LevelComplete, GameOver };

    Handle<Text> Timess;
    int timess = 120;

    void onStart() override;
    void onUpdate() override;
    /// Lowers `timess` by one every second of game time, for ever.
    Routine LooseTime();

protected:
    explicit CountdownTimer(Outcome outcome) : outcome_(outcome) {}

    /// The fields and operations every countdown class declares under its own name.
    template <class T>
    static void bindCountdown(TypeBuilder<T>& t) {
        t.field("Timess", &CountdownTimer::Timess)
            .field("timess", &CountdownTimer::timess)
            .op("LooseTime", &CountdownTimer::LooseTime);
    }

private:
    void endLevel() const;

    Outcome outcome_;
};

// Beat the clock: when the countdown has run out the level is lost.
class Timers : public CountdownTimer {
public:
    Timers() : CountdownTimer(Outcome::GameOver) {}

    static void bind(TypeBuilder<Timers>& t) { bindCountdown(t); }
};

// Survive the clock: when the countdown has run out the level is won.
class Timers1 : public CountdownTimer {
public:
    Timers1() : CountdownTimer(Outcome::LevelComplete) {}

    static void bind(TypeBuilder<Timers1>& t) { bindCountdown(t); }
};

}  // namespace o17
