// SPDX-License-Identifier: MIT
// Engine-internal: how loud a source is at a distance from the listener. Both backends use it,
// so a source's loudness is the same with and without a device.
#pragma once

#include "engine/audio/audio_backend.h"

namespace o17::audio {

/// Distance attenuation in [0, 1]. Logarithmic (mode 0): 1 within `minDistance`, then
/// minDistance / distance, held from `maxDistance` on. Linear (mode 1): 1 within `minDistance`,
/// falling in a straight line to 0 at `maxDistance`.
float distanceGain(int rolloffMode, float minDistance, float maxDistance, float distance);
/// Gain of a source: volume × the attenuation blended by the spatial blend (0 when muted).
float sourceGain(const VoiceSettings& s, float distanceToListener);

}  // namespace o17::audio
