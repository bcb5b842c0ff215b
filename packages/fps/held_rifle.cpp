// SPDX-License-Identifier: MIT
// Implements HeldRifle (platform/fps_player.h): the weapon in hand as the third-person soldier's rifle.
#include "platform/fps_player.h"

#include "packages/fps/view_trace.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <cmath>

namespace o17 {

namespace {
/// The soldier model's hand part that holds the rifle, pointing along the rifle.
constexpr const char* kGunPart = "hips/spine/arm_r/weapon";
constexpr const char* kHeld = "held";
/// The held model's place in the hand: the pistol grip in the fist, the sights a little above it.
const Vec3 kGrip{0.0f, 0.03f, 0.1f};
/// How far the view's centre is taken to look when it sees nothing nearer, metres.
constexpr float kFarAim = 60.0f;
/// Nearer than this the rifle is not turned to the point looked at (it would swing across the body).
constexpr float kNearestAim = 2.0f;
}  // namespace

Transform* HeldRifle::muzzleOf(const GameObject& body) {
    Transform* gun = body.transform().find(kGunPart);
    if (!gun) return nullptr;
    if (Transform* held = gun->find(std::string(kHeld) + "/Muzzle")) return held;
    return gun->find("muzzle");
}

void HeldRifle::onLateUpdate() {
    GameObject* playerObject = playerObj.get();
    const FpsPlayer* player = playerObject ? playerObject->getComponent<FpsPlayer>() : nullptr;
    Transform* gun = transform().find(kGunPart);
    if (!player || !gun) return;
    Handle<WeaponBehaviour> inHand = player->weaponInHand();
    if (inHand.get() != shown_.get()) holdModelOf(inHand, *gun);

    // The clips hold the rifle level; the view's pitch raises or lowers both arms about the shoulders.
    Vec3 forward = player->viewForward();
    float pitch = std::asin(math::clamp(forward.y, -1.0f, 1.0f)) * math::kRad2Deg;
    Quat raise = math::angleAxis(-pitch, math::kRight);
    for (const char* arm : {"hips/spine/arm_r", "hips/spine/arm_l"})
        if (Transform* t = transform().find(arm)) t->setLocalRotation(raise * t->localRotation);

    // Then the rifle points at what the crosshair is on, as the rounds fly.
    Vec3 origin = player->viewOrigin();
    RaycastHit hit;
    bool struck = fps::traceFirst(origin, forward, kFarAim, Physics::kDefaultRaycastLayers, playerObject, hit);
    Vec3 target = struck ? hit.point : origin + forward * kFarAim;
    Vec3 toTarget = target - gun->position();
    if (math::length(toTarget) < kNearestAim) toTarget = forward;
    gun->setRotation(math::lookRotation(math::normalized(toTarget), transform().up()));
}

void HeldRifle::holdModelOf(const Handle<WeaponBehaviour>& inHand, Transform& gun) {
    shown_ = inHand;
    if (GameObject* old = held_.get()) destroy(old);
    held_ = ObjectRef();
    const WeaponBehaviour* weapon = inHand.get();
    if (!weapon) return;
    // The soldier model's own rifle gives way to the weapon's model.
    if (auto* plain = gun.gameObject()->getComponent<MeshRenderer>()) destroy(plain);
    if (Transform* barrel = gun.find("barrel")) destroy(barrel->gameObject());
    GameObject* held = createObject(kHeld);
    held->transform().setParent(&gun, false);
    held->transform().setLocalPosition(kGrip);
    for (const GameObject* part : weapon->gameObject()->children()) {
        if (!part->alive()) continue;
        bool shape = part->getComponent<MeshRenderer>() != nullptr;
        GameObject* copy = shape ? instantiate(*part, &held->transform()) : createObject(part->name);
        if (!shape) copy->transform().setParent(&held->transform(), false);
        copy->name = part->name;
        copy->setActive(true);  // the weapon in view is hidden while the soldier holds its copy
        copy->transform().setLocalPosition(part->transform().localPosition);
        copy->transform().setLocalRotation(part->transform().localRotation);
    }
    held_ = ObjectRef(held);
}

void HeldRifle::bind(TypeBuilder<HeldRifle>& t) { t.field("playerObj", &HeldRifle::playerObj); }

}  // namespace o17
