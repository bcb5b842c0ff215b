// SPDX-License-Identifier: MIT
// Implements the registration of the on-screen control types.
#include "engine/input_devices/register.h"

#include "platform/reflection.h"
#include "platform/touch_control.h"

namespace o17 {

void registerInputDeviceTypes() {
    Registry& r = Registry::get();
    r.add<TouchControl>("TouchControl");
}

}  // namespace o17
