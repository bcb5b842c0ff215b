// SPDX-License-Identifier: MIT
// Engine-internal: puts the drawing component, sky and model types in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerRenderTypes();

}  // namespace o17
