// Engine-internal: the effects alive now, for the renderer.
#pragma once

#include "platform/effects.h"

#include <vector>

namespace o17::effects {

struct Effect {
    enum class Kind { MuzzleFlash, Explosion };
    Kind kind = Kind::MuzzleFlash;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};
    float radius = 1.0f;
    double born = 0;    ///< game time
    float life = 0.1f;  ///< game seconds
};

/// The effects alive at game time `now` (expired ones are dropped).
const std::vector<Effect>& alive(double now);

}  // namespace o17::effects
