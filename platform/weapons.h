// The player's weapons as the game sees them: a weapon component on each weapon object, and the
// weapons component that holds the weapon order and the slot taken in hand at the start.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

/// Sits on a weapon object; `owned` = the player carries this weapon.
class WeaponComponent : public Component {
public:
    bool owned = false;

    static void bind(TypeBuilder<WeaponComponent>& t) { t.field("owned", &WeaponComponent::owned); }
};

/// The player's weapons: the weapon objects by slot (from 0) and the slot in hand when the player starts.
class Weapons : public Behaviour {
public:
    std::vector<ObjectRef> weaponOrder;
    int firstWeaponNumber = 0;

    static void bind(TypeBuilder<Weapons>& t) {
        t.field("weaponOrder", &Weapons::weaponOrder).field("firstWeaponNumber", &Weapons::firstWeaponNumber);
    }
};

}  // namespace o17
