// SPDX-License-Identifier: MIT
// The weapons the player bought in level selection, applied to the player's weapons when they are
// created: every bought weapon is owned, and the one bought last is taken in hand at the start.
#pragma once

#include "platform/fps_weapons.h"

namespace o17 {

/// Reads the purchase keys and sets the owned flags and the first weapon number of `weapons`.
void applyWeaponPurchaseSetup(Weapons& weapons);

}  // namespace o17
