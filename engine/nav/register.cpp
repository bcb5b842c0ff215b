/*
 * Registers two navigation component types by name, then adds the navigation system singleton as a
 * subsystem.
 */
#include "engine/nav/register.h"

#include "engine/nav/nav_system.h"
#include "platform/navigation.h"
#include "platform/reflection.h"

namespace o17 {

void registerNavTypes() {
    Registry& r = Registry::get();
    r.add<NavMeshAgent>("NavMeshAgent");
    r.add<NavMeshSettings>("NavMeshSettings");
    addSubsystem(&NavSystem::get());
}

}  // namespace o17
