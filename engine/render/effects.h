// SPDX-License-Identifier: MIT
// Engine-internal: the effects alive now, for the renderer.
#pragma once

#include "platform/effects.h"

#include <vector>

namespace o17::effects {

struct Effect {
    enum class Kind { MuzzleFlash, Tracer, Impact, Explosion, Smoke, Scorch, Shell };
    Kind kind = Kind::MuzzleFlash;
    Effects::Surface surface = Effects::Surface::Hard;  ///< what an impact struck
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};  ///< the flash's aim, the tracer's travel, the surface's normal, a shell's throw
    Vec3 end{0, 0, 0};        ///< where a tracer goes
    float radius = 1.0f;
    double born = 0;    ///< game time
    float life = 0.1f;  ///< game seconds
    unsigned seed = 0;  ///< picks the debris' and the puff's scatter
};

/// The effects alive at game time `now` (expired ones are dropped).
const std::vector<Effect>& alive(double now);

/// Share 0..1 of an effect's life gone at `now`.
float age(const Effect& e, double now);

}  // namespace o17::effects
