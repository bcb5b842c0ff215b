// SPDX-License-Identifier: MIT
// Engine-internal: bakes triangles into Detour navigation mesh data with Recast.
#pragma once

#include "engine/nav/nav_geometry.h"

#include <string>
#include <vector>

namespace o17 {

struct NavBakeResult {
    std::vector<unsigned char> data;  ///< one Detour tile; empty when nothing is walkable
    int polygons = 0;
    std::string error;  ///< set when the bake failed
};

/// Bakes a single-tile mesh. Triangles facing down count as facing up (mesh windings differ).
NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace o17
