// SPDX-License-Identifier: MIT
// Implements WeaponComponent (platform/fps_weapons.h): a weapon's scene fields.
#include "platform/fps_weapons.h"

namespace o17 {

void WeaponComponent::bind(TypeBuilder<WeaponComponent>& t) { t.field("owned", &WeaponComponent::owned); }

}  // namespace o17
