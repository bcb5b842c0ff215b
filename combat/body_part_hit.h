// A hit receiver on a body part of a sniper target: turns a sniper bullet's damage into hit points
// with the part's multiplier and passes them, with the part's index, to the target.
#pragma once

#include "combat/damage_manager.h"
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

}  // namespace o17
