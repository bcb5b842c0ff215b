// The hit receiver on a sniper target's body colliders: the bullet's own damage, hit part 0.
#pragma once

#include "combat/body_part_hit.h"

namespace o17 {

class Hit_Body : public BodyPartHit {
public:
    Hit_Body() : BodyPartHit(0, 1.0f) {}
    static void bind(TypeBuilder<Hit_Body>& t) { bindPart(t); }
};

}  // namespace o17
