// SPDX-License-Identifier: MIT
// Engine-internal: puts the scene-event component types in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerEventTypes();

}  // namespace o17
