// SPDX-License-Identifier: MIT
// The NavMesh queries of platform/navigation.h over the navigation system's mesh.
#include "platform/navigation.h"

#include "engine/nav/nav_system.h"

namespace o17::NavMesh {

// Passes mesh questions to the single NavSystem. Each query calls ensureFresh first, which may
// bake on the spot, and uses mesh() only when that succeeds.
bool samplePosition(const Vec3& position, Vec3* out, float maxDistance) {
    NavSystem& nav = NavSystem::get();
    if (!nav.ensureFresh() || !(maxDistance > 0)) return false;
    Vec3 p;
    // The reach is given per axis, so the distance is tested too: with 2, an offset of (2, 0, 2)
    // is about 2.83 away and refused.
    if (!nav.mesh()->nearest(position, Vec3(maxDistance), &p) || glm::distance(p, position) > maxDistance) return false;
    if (out) *out = p;
    return true;
}

bool baked() { return NavSystem::get().ensureFresh(); }

bool pathLength(const Vec3& from, const Vec3& to, float* length) {
    NavSystem& nav = NavSystem::get();
    return nav.ensureFresh() && nav.mesh()->pathLength(from, to, length);
}

bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners) {
    NavSystem& nav = NavSystem::get();
    // A local list leaves the caller's corners untouched on failure.
    std::vector<Vec3> found;
    if (!nav.ensureFresh() || !nav.mesh()->straightPath(from, to, found)) return false;
    if (corners) *corners = std::move(found);
    return true;
}

}  // namespace o17::NavMesh
