// SPDX-License-Identifier: MIT
// Engine-internal: puts the audio component types in the registry. Called once at start-up.
#pragma once

namespace o17 {

void registerAudioTypes();

}  // namespace o17
