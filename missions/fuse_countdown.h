// SPDX-License-Identifier: MIT
// The seconds left on a planted bomb's fuse, written in a label from the moment the bomb comes up
// (the director copies the bomb to its site): "BOMB 15", "BOMB 14", ... in game time, so a paused game
// holds it as it holds the fuse.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class FuseCountdown : public Behaviour {
public:
    Handle<Text> label;    ///< where the seconds left are written
    Handle<Text> warning;  ///< the line telling the player to get clear: emptied with the fuse
    float seconds = 15;    ///< the fuse, as long as the director's wait before the blast
    float startedAt = 0;   ///< game time the bomb came up

    void onEnable() override;
    void onUpdate() override;

    static void bind(TypeBuilder<FuseCountdown>& t);
};

}  // namespace o17
