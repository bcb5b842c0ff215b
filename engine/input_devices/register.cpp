/*
 * Adds TouchControl to the shared registry, under the name given here as text.
 */
#include "engine/input_devices/register.h"

#include "platform/reflection.h"
#include "platform/touch_control.h"

namespace o17 {

void registerInputDeviceTypes() {
    Registry& r = Registry::get();
    r.add<TouchControl>("TouchControl");
}

}  // namespace o17
