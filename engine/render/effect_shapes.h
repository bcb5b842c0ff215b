// SPDX-License-Identifier: MIT
// Engine-internal: what the live effects look like this frame, as simple shapes for the renderer:
// glowing ones (added light: flashes, fire, tracers), solid ones (blended over: dust, blood,
// debris, smoke) and the flash lights that brighten the meshes near a muzzle or a blast.
#pragma once

#include "engine/render/effects.h"
#include "engine/render/meshes.h"

#include <vector>

namespace o17::effects {

struct Shape {
    const render::Mesh* mesh;
    Mat4 model;
    Vec4 color;
};

struct FlashLight {
    Vec3 position;
    float reach;  ///< metres at which the light has faded out
    Vec3 color;   ///< intensity included
};

struct Shapes {
    std::vector<Shape> glowing, solid;
    std::vector<FlashLight> lights;  ///< the brightest first, at most `kMaxFlashLights`
};

inline constexpr size_t kMaxFlashLights = 4;

/// The shapes of the effects alive at game time `now` (fills `out`, which is cleared first).
void shapesAt(double now, Shapes& out);
/// Keeps the `kMaxFlashLights` brightest of `lights`, brightest first.
void keepBrightest(std::vector<FlashLight>& lights);

}  // namespace o17::effects
