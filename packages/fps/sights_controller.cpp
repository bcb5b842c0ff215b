// SPDX-License-Identifier: MIT
// Implements SightsController (platform/fps_player.h): the weapon's bob and offsets, the camera's roll settings.
#include "platform/fps_player.h"

#include "packages/fps/weapon_motion.h"
#include "platform/time.h"

#include <cmath>

namespace o17 {

namespace {
/// Radians of the weapon's bob cycle per metre walked.
constexpr float kBobPerMetre = 2.2f;
}  // namespace

// Settles which gun to move and records its rest position, which placeGun later adds every offset
// to. Without a gun, gunBasePos keeps the value it had.
void SightsController::onStart() {
    if (!gunObj.assigned())
        if (const FpsPlayer* player = getComponent<FpsPlayer>()) gunObj = player->weaponObj;
    GameObject* gun = gunObj.get();
    if (!gun) return;
    const FpsPlayer* player = getComponent<FpsPlayer>();
    GameObject* view = player ? player->cameraObj.get() : nullptr;
    // Held in the view's frame when there is a view to hold it in, else where the scene put it.
    gunBasePos =
        view ? view->transform().inverseTransformPoint(gun->transform().position()) : gun->transform().localPosition;
}

// Works out the bob factor, eases the offsets, advances the bob phase and then places the gun from
// them.
void SightsController::onLateUpdate() {
    float dt = Time::deltaTime();
    // With no time passed, nothing eases and the gun is not placed again.
    if (dt <= 0.0f) return;
    const FpsPlayer* player = getComponent<FpsPlayer>();
    const FpsWalker* walker = getComponent<FpsWalker>();
    PlayerInput* in = getComponent<PlayerInput>();
    // Makes the look axes below this frame's, even if PlayerInput has not updated yet.
    if (in) in->poll();
    bool aiming = player && player->zoomed;

    float factor = 1.0f;
    // The first match wins: aiming beats sprinting, which beats crouching or lying prone.
    if (aiming)
        factor = zoomBobFactor;
    else if (walker && walker->sprintActive)
        factor = sprintBobFactor;
    else if (walker && (walker->crouched || walker->prone))
        factor = crouchBobFactor;
    // Overwritten on every update with time passed, so the settings to change are walkPosBob,
    // walkAngleBob and the factors.
    camPosBobAmt = walkPosBob * factor;
    camAngleBobAmt = walkAngleBob * factor;

    // Side and raise follow the turn and the vertical speed; the bob follows the distance walked.
    float follow = math::clamp01(dt * offsetSpeed);
    float lookX = in ? in->lookX : 0.0f;
    float lookY = in ? in->lookY : 0.0f;
    float fallSpeed = walker ? walker->velocity.y : 0.0f;
    // The gun trails the turn, moving against lookX. With dt 0.02 and offsetSpeed 5, follow is
    // 0.1, a tenth of the remaining way; the clamp to 1 stops a long frame from overshooting.
    side = math::lerp(side, math::clamp(-lookX * sideAmount, -maxOffset, maxOffset), follow);
    // Falling lifts the gun: a vertical velocity of -5 adds 0.02 before the limit is applied.
    raise = math::lerp(raise, math::clamp(-lookY * raiseAmount - fallSpeed * 0.004f, -maxOffset, maxOffset), follow);
    bool walking = walker && walker->moving && walker->grounded;
    if (walking) {
        // Vertical speed is left out, so slopes do not quicken the bob.
        float speed = math::length(Vec3(walker->velocity.x, 0, walker->velocity.z));
        // At 5 m/s and dt 0.02 the player covers 0.1 m, which adds 0.22 radians. The wrap at two
        // pi, about 2.86 m of walking, keeps the phase small without a visible jump.
        bobPhase_ = std::fmod(bobPhase_ + speed * dt * kBobPerMetre, 2.0f * math::kPi);
    } else {
        // Eases to the nearer end of the cycle: a phase of 4 goes up to 6.28, a phase of 2 down to
        // 0. Sine is zero at both ends, so the sideways bob fades out.
        bobPhase_ = math::lerp(bobPhase_, bobPhase_ > math::kPi ? 2.0f * math::kPi : 0.0f, follow);
    }
    placeGun(factor);
}

void SightsController::placeGun(float bobFactor) {
    GameObject* gun = gunObj.get();
    if (!gun) return;
    // A disabled gun sway means the third-person camera holds the weapon.
    const GunSway* sway = gun->getComponent<GunSway>();
    // Only a sway that is present and disabled stops the placing; a gun without one is still
    // placed.
    if (sway && !sway->enabled()) return;
    float bob = gunBobAmount * bobFactor;
    // Sideways bob swings once per cycle, the dip twice. With bob 0.02, phase 0 gives no side
    // shift and a 0.01 dip; a quarter cycle later it is 0.02 sideways and no dip.
    Vec3 offset(side + math::sin(bobPhase_) * bob, raise + jumpAmt - std::fabs(math::cos(bobPhase_)) * bob * 0.5f, 0);
    Quat lag = sway ? math::euler(sway->localRaise, sway->localSide, 0) : math::identity();
    // The weapon in hand kicks at its shots and dips while it is reloaded.
    if (const Weapons* weapons = gun->getComponent<Weapons>())
        if (const WeaponBehaviour* weapon = weapons->currentWeaponComponent.get()) {
            fps::HeldPose pose = fps::heldPose(*weapon, Time::time());
            offset += pose.offset;
            // Multiplied on the right, so the kick and reload angles turn about the gun's already
            // swayed axes.
            lag = lag * math::euler(pose.angles.x, pose.angles.y, pose.angles.z);
        }
    const FpsPlayer* player = getComponent<FpsPlayer>();
    if (GameObject* view = player ? player->cameraObj.get() : nullptr) {
        // gunBasePos must be in the view's frame here, as onStart stores it when there is a
        // camera.
        gun->transform().setPosition(view->transform().transformPoint(gunBasePos + offset));
        // Replaces the gun's rotation outright, so a tilt set in the scene is not kept.
        gun->transform().setRotation(view->transform().rotation() * lag);
    } else {
        gun->transform().setLocalPosition(gunBasePos + offset);
        gun->transform().setLocalRotation(lag);
    }
}

void SightsController::bind(TypeBuilder<SightsController>& t) {
    t.field("gunObj", &SightsController::gunObj)
        .field("camPosBobAmt", &SightsController::camPosBobAmt)
        .field("camAngleBobAmt", &SightsController::camAngleBobAmt)
        .field("walkPosBob", &SightsController::walkPosBob)
        .field("walkAngleBob", &SightsController::walkAngleBob)
        .field("zoomBobFactor", &SightsController::zoomBobFactor)
        .field("sprintBobFactor", &SightsController::sprintBobFactor)
        .field("crouchBobFactor", &SightsController::crouchBobFactor)
        .field("sprintStrafeRoll", &SightsController::sprintStrafeRoll)
        .field("walkStrafeRoll", &SightsController::walkStrafeRoll)
        .field("lookRoll", &SightsController::lookRoll)
        .field("bulletTimeLookRoll", &SightsController::bulletTimeLookRoll)
        .field("swimLookRoll", &SightsController::swimLookRoll)
        .field("rollReturnSpeed", &SightsController::rollReturnSpeed)
        .field("swimRollReturnSpeed", &SightsController::swimRollReturnSpeed)
        .field("gunBobAmount", &SightsController::gunBobAmount)
        .field("sideAmount", &SightsController::sideAmount)
        .field("raiseAmount", &SightsController::raiseAmount)
        .field("maxOffset", &SightsController::maxOffset)
        .field("offsetSpeed", &SightsController::offsetSpeed)
        .state("side", &SightsController::side)
        .state("raise", &SightsController::raise)
        .state("jumpAmt", &SightsController::jumpAmt)
        .state("gunBasePos", &SightsController::gunBasePos);
}

}  // namespace o17
