// SPDX-License-Identifier: MIT
// The weapon set-up from the purchases, installed into the first-person package.
#include "flow/weapon_purchase_setup.h"

#include "common/stored_keys.h"
#include "flow/weapon_shop.h"
#include "platform/log.h"
#include "platform/store.h"

#include <string>

namespace o17 {

// Turns the stored purchases into owned flags and a first weapon, in two passes over the shop's
// offers; it only ever grants weapons, never takes one away.
void applyWeaponPurchaseSetup(Weapons& weapons) {
    int lastOffer = Store::getInt(keys::kMyupdateweapon);
    int lastSlot = Store::getInt(keys::kWeapons);
    // Both keys must point to the same offer; otherwise firstWeaponNumber keeps the value it came
    // with.
    for (const weapon_shop::Offer& offer : weapon_shop::kOffers)
        if (lastOffer == offer.number && lastSlot == offer.weaponSlot) {
            weapons.setOwned(offer.weaponSlot, true);
            weapons.firstWeaponNumber = offer.weaponSlot;
        }
    Debug::log("value: " + std::to_string(lastSlot));
    for (const weapon_shop::Offer& offer : weapon_shop::kOffers)
        if (weapon_shop::owned(offer)) weapons.setOwned(offer.weaponSlot, true);
}

}  // namespace o17
