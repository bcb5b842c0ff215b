// SPDX-License-Identifier: MIT
// Engine-internal: puts the navigation component types in the registry and the navigation system
// in the frame (after physics). Called once at start-up.
#pragma once

namespace o17 {

void registerNavTypes();

}  // namespace o17
