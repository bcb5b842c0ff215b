// SPDX-License-Identifier: MIT
// Implements CameraAnimOffsets (platform/fps_player.h): the head-bob curves of walking, running, landing.
#include "platform/fps_player.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <cmath>

namespace o17 {

// Turns the player's walking into head-bob offsets, camPosAnim and camAngleAnim. While the player
// moves on the ground, one running phase drives all the sway, dip and tilt curves; otherwise both
// offsets blend back to zero. The phase is kept during a stop, so the next walk resumes the cycle
// where it left off.
void CameraAnimOffsets::onUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    GameObject* playerObject = playerObj.assigned() ? playerObj.get() : findWithTag("Player");
    const FpsWalker* walker = playerObject ? playerObject->getComponent<FpsWalker>() : nullptr;
    bool walking = walker && walker->moving && walker->grounded;
    if (!walking) {
        // Standing still, the head settles back to rest.
        float settle = math::clamp01(dt * settleSpeed);
        // The clamped factor cannot overshoot rest on a long frame: a settleSpeed of 8 and 0.2 s
        // give 1.6, which is held to 1.
        camPosAnim = math::lerp(camPosAnim, Vec3(0), settle);
        camAngleAnim = math::lerp(camAngleAnim, Vec3(0), settle);
        return;
    }
    // Pace is the horizontal speed as a multiple of walkSpeed, so twice that speed bobs twice as
    // fast. A walkSpeed of zero would divide by zero and gives 1 instead.
    float pace = walker->walkSpeed > 0.0f
                     ? math::length(Vec3(walker->velocity.x, 0, walker->velocity.z)) / walker->walkSpeed
                     : 1.0f;
    // Wrapping at a full turn keeps the float precise over a long walk and causes no jump, because
    // the curves use whole multiples of the phase.
    phase_ = std::fmod(phase_ + dt * bobSpeed * pace, 2.0f * math::kPi);
    // One side-to-side sway per two steps; the head dips at every step.
    camPosAnim = Vec3(math::sin(phase_) * posBobX, (math::cos(2.0f * phase_) - 1.0f) * 0.5f * posBobY, 0);
    camAngleAnim = Vec3(math::sin(2.0f * phase_) * angleBob * 0.5f, math::sin(phase_) * angleBob * 0.25f,
                        math::sin(phase_) * angleBob);
}

void CameraAnimOffsets::bind(TypeBuilder<CameraAnimOffsets>& t) {
    t.field("playerObj", &CameraAnimOffsets::playerObj)
        .field("bobSpeed", &CameraAnimOffsets::bobSpeed)
        .field("posBobX", &CameraAnimOffsets::posBobX)
        .field("posBobY", &CameraAnimOffsets::posBobY)
        .field("angleBob", &CameraAnimOffsets::angleBob)
        .field("settleSpeed", &CameraAnimOffsets::settleSpeed)
        .state("camPosAnim", &CameraAnimOffsets::camPosAnim)
        .state("camAngleAnim", &CameraAnimOffsets::camAngleAnim);
}

}  // namespace o17
