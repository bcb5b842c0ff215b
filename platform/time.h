// SPDX-License-Identifier: MIT
// Game and real time. Game time advances by frame delta x time scale; real time does not depend
// on the time scale. Physics runs in fixed steps of `fixedDelta()` game seconds.
#pragma once

namespace o17::Time {

/// Game seconds since the process started (frozen at time scale 0).
float time();
/// Game seconds since the current scene was loaded.
float timeSinceLevelLoad();
/// Game seconds of the current frame (real delta x time scale); inside a physics step, the step.
float deltaTime();
/// Exponentially smoothed `deltaTime`.
float smoothDeltaTime();
/// Real seconds since start, and of the current frame.
float unscaledTime();
float unscaledDeltaTime();
/// The fixed physics step in game seconds (0.02).
float fixedDelta();
float timeScale();
/// Sets the time scale (clamped to >= 0); 0 pauses game time.
void setTimeScale(float s);
/// Number of frames run since start.
long frameCount();

}  // namespace o17::Time
