#include "flow/weapon_purchase_setup.h"

#include "flow/stored_keys.h"
#include "platform/log.h"
#include "platform/store.h"

#include <string>

namespace o17 {

namespace {
/// The four weapon offers of level selection: the offer number stored under "myupdateweapon", the
/// weapon's slot stored under "weapons", and the key that holds 1 once the offer has been bought.
struct Offer {
    int number;
    int slot;
    const char* boughtKey;
};
constexpr Offer kOffers[] = {
    {1, 4, keys::kChangegun},
    {2, 2, keys::kChangegun1},
    {3, 3, keys::kChangegun2},
    {4, 5, keys::kChangegun3},
};
}  // namespace

void applyWeaponPurchaseSetup(Weapons& weapons) {
    int lastOffer = Store::getInt(keys::kMyupdateweapon);
    int lastSlot = Store::getInt(keys::kWeapons);
    for (const Offer& offer : kOffers)
        if (lastOffer == offer.number && lastSlot == offer.slot) {
            weapons.setOwned(offer.slot, true);
            weapons.firstWeaponNumber = offer.slot;
        }
    Debug::log("value: " + std::to_string(lastSlot));
    for (const Offer& offer : kOffers)
        if (Store::getInt(offer.boughtKey) == 1) weapons.setOwned(offer.slot, true);
}

}  // namespace o17
