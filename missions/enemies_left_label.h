// SPDX-License-Identifier: MIT
// The number of soldiers a mission director still counts to kill (the outpost's garrison, the
// patrols), written in a label every frame, so the player sees how many are left; a caption of its
// own beside it says what the number is.
#pragma once

#include "missions/mission_ai.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class EnemiesLeftLabel : public Behaviour {
public:
    Handle<MissionAI> director;  ///< the director that counts the soldiers
    Handle<Text> label;          ///< where the number left is written

    void onUpdate() override;

    static void bind(TypeBuilder<EnemiesLeftLabel>& t);
};

}  // namespace o17
