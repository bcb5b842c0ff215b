// SPDX-License-Identifier: MIT
// Engine-internal: the procedural meshes every build has, for mesh colliders that name them.
#pragma once

#include "platform/physics.h"

#include <memory>
#include <string>

namespace o17 {

/// "cube" (1 m, centred), "plane" (10 m × 10 m at y = 0, facing up), "quad" (1 m × 1 m in the XY
/// plane) and "ramp" (a 1 m wedge rising towards +Z); null for other names. Shared, built once.
std::shared_ptr<const TriangleMesh> builtinMesh(const std::string& name);

}  // namespace o17
