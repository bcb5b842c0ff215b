// SPDX-License-Identifier: MIT
// Implements the registration of the terrain type.
#include "engine/terrain/register.h"

#include "platform/reflection.h"
#include "platform/terrain.h"

namespace o17 {

void registerTerrainTypes() { Registry::get().add<Terrain>("Terrain"); }

}  // namespace o17
