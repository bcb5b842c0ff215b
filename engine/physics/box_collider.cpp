// SPDX-License-Identifier: MIT
// Implements BoxCollider (platform/physics.h): its scene fields.
#include "platform/physics.h"

namespace o17 {

void BoxCollider::bind(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size).check(sizeRule()); }

}  // namespace o17
