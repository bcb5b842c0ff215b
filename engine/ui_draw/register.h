// SPDX-License-Identifier: MIT
// Engine-internal: puts the settings and help panel types in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerUiDrawTypes();

}  // namespace o17
