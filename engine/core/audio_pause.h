// SPDX-License-Identifier: MIT
// Engine-internal: the global audio pause lives in the core so that it works without an audio
// backend; the backend subscribes to follow it.
#pragma once

#include <functional>

namespace o17 {
/// Called with the new state whenever the global pause changes.
void setAudioPauseListener(std::function<void(bool paused)> listener);
}
