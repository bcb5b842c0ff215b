#include "combat/weapon_hit_rule.h"

#include "combat/damage_manager.h"
#include "combat/damage_manager1.h"
#include "platform/hud.h"
#include "platform/log.h"

namespace o17 {
namespace {

struct HitRuleRow {
    const char* tag;
    const char* logLine;
    void (*effect)();  ///< null: the row only logs for now
    HitMarkerKind marker;
};

/// Setting `hp` to 0 is the whole effect: the target dies at its next frame check.
template <class Target>
void killRegisteredTarget() {
    if (Target* target = Target::instance.get()) target->hp = 0;
}

// The chasing gunmen's rows lower a gunman's health by 30; the gunmen come with their own issue and
// fill in those effects, in this same order of comparison.
constexpr HitRuleRow kRows[] = {
    {"Enemy", "Sniper EnemyDetected", &killRegisteredTarget<DamageManager>, HitMarkerKind::Kill},
    {"Enemy1", "Sniper EnemyDetected1", &killRegisteredTarget<DamageManager1>, HitMarkerKind::Kill},
    {"enemy1", "EnemyDetected1", nullptr, HitMarkerKind::Hit},
    {"enemy2", "EnemyDetected2", nullptr, HitMarkerKind::Hit},
    {"enemy3", "EnemyDetected3", nullptr, HitMarkerKind::Hit},
};

}  // namespace

void applyWeaponHitRule(const RaycastHit& hit) {
    if (!hit.collider || !hit.collider->gameObject()) return;
    const std::string& tag = hit.collider->tag();
    for (const HitRuleRow& row : kRows) {
        if (tag != row.tag) continue;
        Debug::log(row.logLine);
        if (row.effect) row.effect();
        HitMarkers::report(row.marker);
    }
}

}  // namespace o17
