// SPDX-License-Identifier: MIT
// Implements NavMeshSettings (platform/navigation.h): a scene's bake settings.
#include "platform/navigation.h"

namespace o17 {

// Registers the settings' members with the type builder, pairing a name with a member pointer. The
// names are plain strings, so renaming a member in C++ does not change the name registered here.
void NavMeshSettings::bind(TypeBuilder<NavMeshSettings>& t) {
    t.field("agentRadius", &NavMeshSettings::agentRadius)
        .field("agentHeight", &NavMeshSettings::agentHeight)
        .field("agentClimb", &NavMeshSettings::agentClimb)
        .field("agentSlope", &NavMeshSettings::agentSlope)
        .field("cellSize", &NavMeshSettings::cellSize)
        .field("walkableLayers", &NavMeshSettings::walkableLayers)
        .field("avoidanceFullDistance", &NavMeshSettings::avoidanceFullDistance);
}

}  // namespace o17
