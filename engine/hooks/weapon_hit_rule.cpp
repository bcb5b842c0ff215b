// SPDX-License-Identifier: MIT
// Implements the weapon-hit-rule hook of platform/weapon_hit_rule.h: installed once, run on every hit.
#include "platform/weapon_hit_rule.h"

namespace o17 {
namespace {
WeaponHitRule installedRule = nullptr;
}

void setWeaponHitRule(WeaponHitRule rule) { installedRule = rule; }

void runWeaponHitRule(const RaycastHit& hit) {
    if (installedRule) installedRule(hit);
}

}  // namespace o17
