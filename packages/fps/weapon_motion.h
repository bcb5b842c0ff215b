// SPDX-License-Identifier: MIT
// How a weapon in hand moves by itself: it kicks back and up at every shot and settles again, and
// dips and rolls over while a magazine is changed. Seen only: aiming and firing do not depend on it.
#pragma once

#include "platform/fps_weapons.h"

namespace o17::fps {

struct HeldPose {
    Vec3 offset{0, 0, 0};  ///< metres in the view's frame (x right, y up, z ahead)
    Vec3 angles{0, 0, 0};  ///< degrees: pitch (down positive), yaw, roll
};

/// The pose `weapon` takes at game time `now` on top of where the sights hold it.
HeldPose heldPose(const WeaponBehaviour& weapon, float now);

}  // namespace o17::fps
