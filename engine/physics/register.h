// SPDX-License-Identifier: MIT
// Engine-internal: puts the physics component types in the registry and the physics system in the
// frame. Called once at start-up.
#pragma once

namespace o17 {

void registerPhysicsTypes();

}  // namespace o17
