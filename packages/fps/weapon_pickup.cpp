// SPDX-License-Identifier: MIT
// Implements WeaponPickup (platform/fps_weapons.h): a weapon lying in the level to be taken.
#include "platform/fps_weapons.h"

namespace o17 {

void WeaponPickup::bind(TypeBuilder<WeaponPickup>& t) { t.field("weaponNumber", &WeaponPickup::weaponNumber); }

}  // namespace o17
