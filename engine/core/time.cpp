// SPDX-License-Identifier: MIT
// Implements the clock of platform/time.h over the world's time: game and real time, the deltas,
// the time scale and the frame counter.
#include "platform/time.h"

#include "engine/core/world.h"

#include <algorithm>

namespace o17 {

namespace Time {
float time() { return static_cast<float>(World::get().time.time); }
float timeSinceLevelLoad() { return static_cast<float>(World::get().time.time - World::get().time.levelLoadTime); }
float deltaTime() {
    auto& t = World::get().time;
    return t.inFixedStep ? t.fixedDelta : t.delta;
}
float smoothDeltaTime() { return World::get().time.smoothDelta; }
float unscaledTime() { return static_cast<float>(World::get().time.unscaledTime); }
float unscaledDeltaTime() { return World::get().time.unscaledDelta; }
float fixedDelta() { return World::get().time.fixedDelta; }
float timeScale() { return World::get().time.scale; }
void setTimeScale(float s) { World::get().time.scale = std::max(0.0f, s); }
long frameCount() { return World::get().time.frameCount; }
}  // namespace Time

}  // namespace o17
