// Engine-internal: which drawn items a shadow can fall on. Only those are drawn with the program
// that reads the shadow map: a software rasteriser reads the map for every pixel the program
// shades, and the read is about a quarter of a level's frame.
#pragma once

#include "platform/math.h"

#include <vector>

namespace o17::render {

/// A drawn item's bounding sphere (world space) and its part in the shadows.
struct ShadowSubject {
    Vec3 center;
    float radius;
    bool casts;   ///< drawn into the shadow map
    bool ground;  ///< a piece of a wide mesh (a terrain, a ground plane), which the rest stands on
};

/// The sun's view of the shadow map: its orthographic view-projection, and the metres one unit of
/// its clip space spans along x, y (across the light) and z (along it).
struct SunView {
    Mat4 viewProj;
    Vec3 metresPerUnit;
};

/// For each subject, whether a shadow can fall on it. Nothing outside the shadow map's volume
/// receives. With `exact`, everything inside it does. Otherwise a caster that is not ground
/// receives (it may shade itself), and the ground and what casts nothing receive only where
/// the shadow of such a caster can reach them: the ground's own hills do not shade its hollows.
std::vector<bool> shadowReceivers(const std::vector<ShadowSubject>& subjects, const SunView& sun, bool exact);

}  // namespace o17::render
