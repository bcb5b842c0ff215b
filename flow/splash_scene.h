// SPDX-License-Identifier: MIT
// The first scene of the build: shows the activity indicator and moves on to the level selection.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class SplashScene : public Behaviour {
public:
    void onStart() override;

    static void bind(TypeBuilder<SplashScene>& t);

private:
    /// Waits 3 s of game time, then loads "LevelSelection".
    Routine lateStart();
};

}  // namespace o17
