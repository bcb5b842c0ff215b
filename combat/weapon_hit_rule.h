// SPDX-License-Identifier: MIT
// The game's weapon hit rule: what the first cast of a player's ordinary shot does by the tag of the
// collider it hit. Installed into the first-person package at start-up.
#pragma once

#include "platform/physics.h"

namespace o17 {

/// Compares the hit collider's tag with each row in order; each match logs its line, then acts.
void applyWeaponHitRule(const RaycastHit& hit);

}  // namespace o17
