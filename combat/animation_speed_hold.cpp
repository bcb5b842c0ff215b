// SPDX-License-Identifier: MIT
// `animspeed`: holds an animation controller's speed.
#include "combat/animation_speed_hold.h"

namespace o17 {

void animspeed::bind(TypeBuilder<animspeed>& t) {
    t.field("anim", &animspeed::anim).field("animSpeed", &animspeed::animSpeed);
}

void animspeed::onStart() { anim = getComponent<Animator>(); }

void animspeed::onUpdate() {
    if (Animator* controller = anim.get()) controller->speed = animSpeed;
}

}  // namespace o17
