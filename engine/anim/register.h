// SPDX-License-Identifier: MIT
// Engine-internal: puts the animation component types in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerAnimationTypes();

}  // namespace o17
