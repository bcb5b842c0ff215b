// SPDX-License-Identifier: MIT
// Engine-internal: puts the terrain type in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerTerrainTypes();

}  // namespace o17
