// SPDX-License-Identifier: MIT
// Implements the registration of the animation component types.
#include "engine/anim/register.h"

#include "platform/animation.h"
#include "platform/reflection.h"

namespace o17 {

void registerAnimationTypes() {
    Registry& r = Registry::get();
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
}

}  // namespace o17
