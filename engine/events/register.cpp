// SPDX-License-Identifier: MIT
// Implements the registration of the scene-event component types.
#include "engine/events/register.h"

#include "platform/reflection.h"
#include "platform/scene_events.h"

namespace o17 {

void registerEventTypes() {
    Registry& r = Registry::get();
    r.add<TriggerZone>("TriggerZone");
    r.add<UseTarget>("UseTarget");
    r.add<ControlEvents>("ControlEvents");
    r.add<ActiveStateText>("ActiveStateText");
}

}  // namespace o17
