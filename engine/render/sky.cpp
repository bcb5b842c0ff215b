// SPDX-License-Identifier: MIT
// Implements Sky (platform/render.h): the sky's colours, the ambient light and the fog of a level.
#include "platform/render.h"

namespace o17 {

void Sky::bind(TypeBuilder<Sky>& t) {
    t.field("zenith", &Sky::zenith)
        .field("horizon", &Sky::horizon)
        .field("ground", &Sky::ground)
        .field("skyAmbient", &Sky::skyAmbient)
        .field("groundAmbient", &Sky::groundAmbient)
        .field("fogDensity", &Sky::fogDensity);
}

}  // namespace o17
