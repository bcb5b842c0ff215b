// SPDX-License-Identifier: MIT
// Implements SphereCollider (platform/physics.h): its scene fields.
#include "platform/physics.h"

namespace o17 {

void SphereCollider::bind(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }

}  // namespace o17
