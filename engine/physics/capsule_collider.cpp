// SPDX-License-Identifier: MIT
// Implements CapsuleCollider (platform/physics.h): its scene fields.
#include "platform/physics.h"

namespace o17 {

void CapsuleCollider::bind(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace o17
