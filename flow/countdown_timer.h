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

}  // namespace o17
