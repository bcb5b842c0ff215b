// SPDX-License-Identifier: MIT
#include "app/harness/player_reads.h"

#include "platform/scene.h"

namespace o17::app {

// Looks up the player and the weapon in hand afresh in the scene on each call, giving null when
// either is missing.
FpsPlayer* player() { return findObjectOfType<FpsPlayer>(); }

WeaponBehaviour* weaponInHand() {
    Weapons* weapons = findObjectOfType<Weapons>();
    GameObject* w = weapons ? weapons->weaponObject(weapons->currentWeapon) : nullptr;
    return w ? w->getComponent<WeaponBehaviour>() : nullptr;
}

}  // namespace o17::app
