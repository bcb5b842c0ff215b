// SPDX-License-Identifier: MIT
// Implements PlayerCharacter (platform/fps_player.h): the player's third-person body.
#include "platform/fps_player.h"

#include "platform/animation.h"
#include "platform/fps_weapons.h"
#include "platform/time.h"

namespace o17 {

namespace {
/// Seconds after a shot the soldier's arms still fire (longer than any automatic weapon's cadence).
constexpr float kFiringHold = 0.15f;
constexpr float kClipFade = 0.1f;
/// The rifle's end on the soldier model.
constexpr const char* kBodyMuzzle = "hips/spine/arm_r/weapon/muzzle";
}  // namespace

void PlayerCharacter::onUpdate() {
    GameObject* body = model.get();
    const GameObject* look = lookObj.get();
    const LookController* controller = look ? look->getComponent<LookController>() : nullptr;
    if (!body || !controller) return;
    // The body is seen only from behind; in first person it would fill the view.
    if (body->activeSelf() != controller->thirdPerson) body->setActive(controller->thirdPerson);
    if (controller->thirdPerson) raiseRifle(*body);
}

void PlayerCharacter::raiseRifle(GameObject& body) const {
    auto* clips = body.getComponent<Animation>();
    const FpsPlayer* player = getComponent<FpsPlayer>();
    const Weapons* weapons = player && player->weaponObj.get() ? player->weaponObj.get()->getComponent<Weapons>() : nullptr;
    const WeaponBehaviour* weapon = weapons ? weapons->currentWeaponComponent.get() : nullptr;
    if (!clips || !weapon) return;
    bool firing = Time::time() - weapon->shootStartTime < kFiringHold;
    const char* goal = firing ? "aim fire" : "aim";
    if (!clips->isPlaying(goal)) clips->CrossFade(goal, kClipFade);
}

Transform* PlayerCharacter::shownMuzzle() const {
    GameObject* body = model.get();
    return body && body->activeInHierarchy() ? body->transform().find(kBodyMuzzle) : nullptr;
}

void PlayerCharacter::bind(TypeBuilder<PlayerCharacter>& t) {
    t.field("model", &PlayerCharacter::model)
        .state("tpSwitchTime", &PlayerCharacter::tpSwitchTime)
        .field("lookObj", &PlayerCharacter::lookObj);
}

}  // namespace o17
