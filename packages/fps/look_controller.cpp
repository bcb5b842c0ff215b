// SPDX-License-Identifier: MIT
// Implements LookController (platform/fps_player.h): the player's yaw and the pivot's pitch, with recoil.
#include "platform/fps_player.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <cmath>

namespace o17 {

namespace {
GameObject* playerOf(const ObjectRef& ref) { return ref.assigned() ? ref.get() : findWithTag("Player"); }
}  // namespace

void LookController::kick(float up, float side) {
    recoilY += up;
    recoilX += side;
}

void LookController::onUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    GameObject* playerObject = playerOf(playerObj);
    const FpsPlayer* player = playerObject ? playerObject->getComponent<FpsPlayer>() : nullptr;
    PlayerInput* in = playerObject ? playerObject->getComponent<PlayerInput>() : nullptr;
    if (in) in->poll();
    // The heading is taken once, on the first update with time running; if no player is found
    // then, horizontal keeps its field value.
    if (!initialised_) {
        // The heading starts as the player stands (the level set-up may have turned it at a spawn point).
        initialised_ = true;
        if (playerObject) horizontal = playerObject->transform().eulerAngles().y;
    }

    // Right after the camera placed the player or the view, stale input would make the view jump.
    bool listen = in && !(player && player->dead) && Time::time() >= playerMovedTime + ignoreInputTime;
    float sens = sensitivity * ((player && player->zoomed) ? zoomSensitivity : 1.0f);
    // Set to zero while input is ignored, so it does not keep the turn of an earlier frame.
    horizontalDelta = listen ? in->lookX * sens : 0.0f;
    horizontal += horizontalDelta;
    // Keeps the angle small without changing the heading: 370 becomes 10 and -370 becomes -10.
    if (horizontal > 360.0f || horizontal < -360.0f) horizontal = std::fmod(horizontal, 360.0f);
    if (listen) vertical = math::clamp(vertical + in->lookY * sens, minimumY, maximumY);

    // The share of the recoil removed this frame, at most all of it: with recoilRecoverySpeed 10
    // and a frame of 0.02 s it is 0.2, so a recoil of 5 drops to 4.
    float decay = math::clamp01(dt * recoilRecoverySpeed);
    recoilY = math::lerp(recoilY, 0.0f, decay);
    recoilX = math::lerp(recoilX, 0.0f, decay);
    applyRotations();
}

void LookController::applyRotations() {
    float yaw = horizontal + recoilX;
    // Clamped again because recoil comes on top of an already clamped angle: vertical 80 plus
    // recoil 10 with maximumY 85 gives 85.
    float pitch = math::clamp(vertical + recoilY, minimumY, maximumY);
    // Both rotations are rebuilt from the angles rather than turned further, so rounding errors do
    // not add up. The player gets the yaw alone and stays upright; the pitch goes to this object.
    xQuat = math::angleAxis(yaw, math::kUp);
    yQuat = math::angleAxis(-pitch, math::kRight);
    GameObject* playerObject = playerOf(playerObj);
    // While the camera orbits an idle player, the player keeps facing where it faced.
    if (playerObject && !idleRotate) playerObject->transform().setRotation(originalRotation * xQuat);
    // In third person the camera turns the pivot itself.
    if (!thirdPerson) transform().setRotation(originalRotation * xQuat * yQuat);
}

void LookController::bind(TypeBuilder<LookController>& t) {
    t.field("playerObj", &LookController::playerObj)
        .field("sensitivity", &LookController::sensitivity)
        .field("zoomSensitivity", &LookController::zoomSensitivity)
        .field("minimumY", &LookController::minimumY)
        .field("maximumY", &LookController::maximumY)
        .field("recoilRecoverySpeed", &LookController::recoilRecoverySpeed)
        .field("ignoreInputTime", &LookController::ignoreInputTime)
        .state("horizontal", &LookController::horizontal)
        .state("vertical", &LookController::vertical)
        .state("recoilY", &LookController::recoilY)
        .state("recoilX", &LookController::recoilX)
        .state("horizontalDelta", &LookController::horizontalDelta)
        .state("xQuat", &LookController::xQuat)
        .state("yQuat", &LookController::yQuat)
        .state("originalRotation", &LookController::originalRotation)
        .state("playerMovedTime", &LookController::playerMovedTime)
        .state("thirdPerson", &LookController::thirdPerson)
        .state("idleRotate", &LookController::idleRotate)
        .op("kick", &LookController::kick);
}

}  // namespace o17
