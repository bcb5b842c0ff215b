// SPDX-License-Identifier: MIT
// The game's weapon hit rule: its table of tags and effects.
#include "combat/weapon_hit_rule.h"

#include "combat/chasing_gunman.h"
#include "combat/damage_target.h"
#include "platform/hud.h"
#include "platform/log.h"

namespace o17 {
namespace {

struct HitRuleRow {
    const char* tag;
    const char* logLine;
    void (*effect)();
    HitMarkerKind marker;
};

/// Setting `hp` to 0 is the whole effect: the target dies at its next frame check.
template <class Target>
void killRegisteredTarget() {
    if (Target* target = Target::instance.get()) target->hp = 0;
}

/// A hit takes 30 from the gunman of the class; it dies by its own frame check.
template <class Gunman>
void woundGunman() {
    constexpr float kDamagePerHit = 30.0f;
    if (Gunman* gunman = Gunman::instance.get()) gunman->EnemyHealth -= kDamagePerHit;
}

constexpr HitRuleRow kRows[] = {
    {"Enemy", "Sniper EnemyDetected", &killRegisteredTarget<DamageManager>, HitMarkerKind::Kill},
    {"Enemy1", "Sniper EnemyDetected1", &killRegisteredTarget<DamageManager1>, HitMarkerKind::Kill},
    {chasenew2::kHitTag, "EnemyDetected1", &woundGunman<chasenew2>, HitMarkerKind::Hit},
    {chasenew3::kHitTag, "EnemyDetected2", &woundGunman<chasenew3>, HitMarkerKind::Hit},
    {chasenew4::kHitTag, "EnemyDetected3", &woundGunman<chasenew4>, HitMarkerKind::Hit},
};

}  // namespace

void applyWeaponHitRule(const RaycastHit& hit) {
    if (!hit.collider || !hit.collider->gameObject()) return;
    const std::string& tag = hit.collider->tag();
    for (const HitRuleRow& row : kRows) {
        if (tag != row.tag) continue;
        Debug::log(row.logLine);
        row.effect();
        HitMarkers::report(row.marker);
    }
}

}  // namespace o17
