// SPDX-License-Identifier: MIT
// The line of the game-over panel that tells the player why the level was lost ("Time ran out",
// "The medic is dead", ...): the reason the loss gave, shown when the panel comes up.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class FailureReasonLine : public Behaviour {
public:
    Handle<Text> label;  ///< where the reason is written

    void onEnable() override;

    static void bind(TypeBuilder<FailureReasonLine>& t);
};

}  // namespace o17
