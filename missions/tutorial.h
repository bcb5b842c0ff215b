// SPDX-License-Identifier: MIT
// The first level's tutorial: nine messages, each hidden by the step operation of the control it
// teaches (wired in the scene); one second later the next one comes up, and after the ninth the
// mission director is told the objective is done. On any other level the chain never advances.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

class Tutorial : public Behaviour {
public:
    /// The nine message objects, in step order.
    std::vector<ObjectRef> tutorials;
    /// Steps done; also the index of the message shown next.
    int count = 0;

    static constexpr int kSteps = 9;
    static constexpr int kTutorialLevel = 1;

    void onStart() override;

    // The steps, in order; each acts only when it is the next one.
    void CharacterMove();
    void CharacterRotate();
    void PickUpCar();
    void GunAimSet();
    void ShootFire();
    void PlayerHealth();
    void MissionHelp();
    void MissionKey();
    void Radar();

    Routine WaitNextMessage(int t);

    static void bind(TypeBuilder<Tutorial>& t);

private:
    /// Step `index` (0-based): hides its message and asks for the next when it is due.
    void step(int index);
    void showMessage(int index, bool on);
};

}  // namespace o17
