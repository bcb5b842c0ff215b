// SPDX-License-Identifier: MIT
// `animspeed` (scene type): holds the playback speed of its object's animation controller at `animSpeed`: a speed
// changed by anything else is set back in the next frame.
#pragma once

#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class animspeed : public Behaviour {
public:
    Handle<Animator> anim;   ///< this object's controller, taken at start
    float animSpeed = 0.6f;  ///< 1 = as authored

    static void bind(TypeBuilder<animspeed>& t);

    void onStart() override;
    void onUpdate() override;
};

}  // namespace o17
