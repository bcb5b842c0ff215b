// SPDX-License-Identifier: MIT
// The weapon shop of level selection: the four weapon offers sold for score and what a purchase
// stores. The same table tells the weapon set-up of the game scene which weapons were bought.
#pragma once

#include "common/stored_keys.h"

#include <array>

namespace o17::weapon_shop {

/// A weapon offer: its number (1 to 4), its price in score and the values its purchase stores.
struct Offer {
    int number;            ///< stored under "myupdateweapon", "weaponvaluess" and "1pur"
    int price;             ///< in score
    int weaponSlot;        ///< the weapon's slot in the player's weapon order, stored under "weapons"
    const char* myyKey;    ///< "myy1" ... "myy4": 1 once bought
    const char* ownedKey;  ///< "changegun" ... "changegun3": 1 = its weapon is owned
};

inline constexpr std::array<Offer, 4> kOffers{{
    {1, 500, 4, keys::kMyy1, keys::kChangegun},
    {2, 2000, 2, keys::kMyy2, keys::kChangegun1},
    {3, 3500, 3, keys::kMyy3, keys::kChangegun2},
    {4, 5000, 5, keys::kMyy4, keys::kChangegun3},
}};

/// The offer of `number` (1 to 4).
const Offer& offer(int number);
/// Whether the weapon of `offer` is already owned (an owned weapon is never sold again).
bool owned(const Offer& offer);
/// The number of the offer bought last, 0 before any purchase.
int lastBought();
/// Buys `offer` when its weapon is not owned and `score` pays for it: lowers `score` by the price
/// and stores the new score and the purchase. False (nothing stored) otherwise.
bool buy(const Offer& offer, int& score);

}  // namespace o17::weapon_shop
