// SPDX-License-Identifier: MIT
// The loading step between the level selection (or a replay) and the game scene.
#pragma once

#include "platform/behaviour.h"

namespace o17 {

class LoadingScene : public Behaviour {
public:
    void onStart() override;
};

}  // namespace o17
