/*
 * Exposes by name the slot index that Weapons grants on pick-up.
 */
#include "platform/fps_weapons.h"

namespace o17 {

void WeaponPickup::bind(TypeBuilder<WeaponPickup>& t) { t.field("weaponNumber", &WeaponPickup::weaponNumber); }

}  // namespace o17
