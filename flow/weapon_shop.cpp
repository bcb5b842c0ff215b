// SPDX-License-Identifier: MIT
// The weapon shop: the offers' lookup and what a purchase stores.
#include "flow/weapon_shop.h"

#include "platform/store.h"

namespace o17::weapon_shop {

// Looks offers up in a fixed table and keeps purchases as integers in the Store. The lookup index
// is unchecked, so callers must pass 1 to 4, never the 0 that lastBought gives before a purchase.
const Offer& offer(int number) { return kOffers[static_cast<size_t>(number - 1)]; }

bool owned(const Offer& offer) { return Store::getInt(offer.ownedKey, 0) == 1; }

int lastBought() { return Store::getInt(keys::k1pur, 0); }

bool buy(const Offer& offer, int& score) {
    if (owned(offer) || score < offer.price) return false;
    // Reached only after both refusals, so a refused purchase changes nothing; a score of exactly
    // 500 buys offer 1 and leaves 0.
    score -= offer.price;
    Store::setInt(keys::kScore, score);
    Store::setInt(keys::kWeapons, offer.weaponSlot);
    Store::setInt(keys::kWeaponvaluess, offer.number);
    Store::setInt(keys::kMyupdateweapon, offer.number);
    Store::setInt(offer.myyKey, 1);
    Store::setInt(offer.ownedKey, 1);
    Store::setInt(keys::kHogyaweaponupdate, 1);
    Store::setInt(keys::k1pur, offer.number);
    return true;
}

}  // namespace o17::weapon_shop
