// The hit receiver on a sniper target's head collider: three times the bullet's damage, hit part 2.
#pragma once

#include "combat/body_part_hit.h"

namespace o17 {

class Hit_Head : public BodyPartHit {
public:
    Hit_Head() : BodyPartHit(2, 3.0f) {}
    static void bind(TypeBuilder<Hit_Head>& t) { bindPart(t); }
};

}  // namespace o17
