// SPDX-License-Identifier: MIT
// Implements the loudness of a source at a distance from the listener, shared by both outputs.
#include "engine/audio/spatial.h"

#include <algorithm>

namespace o17::audio {

float distanceGain(int rolloffMode, float minDistance, float maxDistance, float distance) {
    float lo = std::max(minDistance, 0.0001f);
    float hi = std::max(maxDistance, lo);
    if (distance <= lo) return 1.0f;
    if (rolloffMode == 1) return hi > lo ? std::clamp((hi - distance) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    // With lo 2 and hi 10, distance 4 gives 0.5, and distance 50 still gives 0.2.
    return lo / std::min(distance, hi);
}

float sourceGain(const VoiceSettings& s, float distanceToListener) {
    if (s.mute) return 0.0f;
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float attenuation = distanceGain(s.rolloffMode, s.minDistance, s.maxDistance, distanceToListener);
    // Blend 0.5 with attenuation 0.2 gives a factor of 0.6.
    return std::clamp(s.volume, 0.0f, 1.0f) * (1.0f + (attenuation - 1.0f) * blend);
}

}  // namespace o17::audio
