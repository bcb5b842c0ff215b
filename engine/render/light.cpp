// SPDX-License-Identifier: MIT
// Implements Light (platform/render.h): the sun's scene fields.
#include "platform/render.h"

namespace o17 {

void Light::bind(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity).field("isSun", &Light::isSun).field("range", &Light::range);
}

}  // namespace o17
