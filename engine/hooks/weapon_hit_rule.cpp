/*
 * Holds one replaceable hit callback; a hit is dropped while none is installed.
 */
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
