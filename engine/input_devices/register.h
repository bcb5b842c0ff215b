// SPDX-License-Identifier: MIT
// Engine-internal: puts the on-screen control types in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerInputDeviceTypes();

}  // namespace o17
