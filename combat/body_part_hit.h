// SPDX-License-Identifier: MIT
// A hit receiver on a body part of a sniper target: turns a sniper bullet's damage into hit points
// with the part's multiplier and passes them, with the part's index, to the target.
#pragma once

#include "combat/damage_target.h"
#include "platform/bullet_camera.h"
#include "platform/reflection.h"

namespace o17 {

class BodyPartHit : public HitReceiver {
public:
    using Base = HitReceiver;

    int Suffix;                          ///< hit-part index passed with the damage (0 body, 2 head)
    float DamageMult;                    ///< damage multiplier
    Handle<DamageManager> damageManage;  ///< the target; unset: the one on the root object

    /// Hit points a bullet of `bulletDamage` deals through this part (truncated toward zero).
    int damageFor(int bulletDamage) const;

    void onStart() override;
    void onHit(const RaycastHit& hit, SniperBullet& bullet) override;

protected:
    BodyPartHit(int suffix, float damageMult) : Suffix(suffix), DamageMult(damageMult) {}

    template <class T>
    static void bindPart(TypeBuilder<T>& t) {
        t.field("Suffix", &BodyPartHit::Suffix)
            .field("DamageMult", &BodyPartHit::DamageMult)
            .field("damageManage", &BodyPartHit::damageManage);
    }
};

// The hit receiver on a sniper target's body colliders: the bullet's own damage, hit part 0.
class Hit_Body : public BodyPartHit {
public:
    Hit_Body() : BodyPartHit(0, 1.0f) {}
    static void bind(TypeBuilder<Hit_Body>& t) { bindPart(t); }
};

// The hit receiver on a sniper target's head collider: three times the bullet's damage, hit part 2.
class Hit_Head : public BodyPartHit {
public:
    Hit_Head() : BodyPartHit(2, 3.0f) {}
    static void bind(TypeBuilder<Hit_Head>& t) { bindPart(t); }
};

}  // namespace o17
