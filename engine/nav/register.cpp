// SPDX-License-Identifier: MIT
// Implements the registration of the navigation types and of the navigation system in the frame.
#include "engine/nav/register.h"

#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "platform/navigation.h"
#include "platform/reflection.h"

namespace o17 {

void registerNavTypes() {
    Registry& r = Registry::get();
    r.add<NavMeshAgent>("NavMeshAgent");
    r.add<NavMeshSettings>("NavMeshSettings");
    // Agents move ahead of the physics step, so their hit boxes are synced once a frame: the step
    // and the frame's queries after it see them where the step left them.
    addSubsystem(&NavSystem::get(), &PhysicsSystem::get());
}

}  // namespace o17
