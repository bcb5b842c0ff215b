// SPDX-License-Identifier: MIT
// The hit receivers on a sniper target's body parts.
#include "combat/body_part_hit.h"

#include <climits>
#include <cmath>

namespace o17 {

// The product is cut toward zero, not rounded: a bullet of 25 with multiplier 1.5 gives 37.5 and
// deals 37.
int BodyPartHit::damageFor(int bulletDamage) const {
    double dealt = std::trunc(static_cast<double>(DamageMult) * static_cast<double>(static_cast<float>(bulletDamage)));
    // NaN is caught first because clamping would let it through, and the clamp must precede the
    // cast, since converting an out-of-range double to int is undefined.
    if (std::isnan(dealt)) return 0;
    return static_cast<int>(std::clamp(dealt, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void BodyPartHit::onStart() {
    if (!damageManage.assigned()) damageManage = rootObject()->getComponent<DamageManager>();
}

void BodyPartHit::onHit(const RaycastHit& hit, SniperBullet& bullet) {
    float distance = math::distance(bullet.shotOrigin, hit.point);
    // Without a target only the damage is skipped; the sound and the standard hit still follow.
    if (DamageManager* target = damageManage.get()) {
        Vec3 velocity = bullet.forward() * static_cast<float>(bullet.hitForce);
        target->ApplyDamage(damageFor(bullet.damage), velocity, distance, Suffix);
    }
    addHitAudio(hit.point);
    standardHit(hit, bullet);
}

}  // namespace o17
