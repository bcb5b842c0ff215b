/*
 * Exposes by name the ownership flag that Weapons checks before selecting.
 */
#include "platform/fps_weapons.h"

namespace o17 {

void WeaponComponent::bind(TypeBuilder<WeaponComponent>& t) { t.field("owned", &WeaponComponent::owned); }

}  // namespace o17
