// SPDX-License-Identifier: MIT
// Implements PlayerCharacter (platform/fps_player.h): the player's third-person body.
#include "platform/fps_player.h"

#include "platform/animation.h"
#include "platform/fps_weapons.h"
#include "platform/render.h"
#include "platform/time.h"

namespace o17 {

namespace {
/// Seconds after a shot the soldier's arms still fire (longer than any automatic weapon's cadence).
constexpr float kFiringHold = 0.15f;
constexpr float kClipFade = 0.1f;
}  // namespace

void PlayerCharacter::onUpdate() {
    GameObject* body = model.get();
    const GameObject* look = lookObj.get();
    const LookController* controller = look ? look->getComponent<LookController>() : nullptr;
    if (!body || !controller) return;
    // The body is seen only from behind; in first person it would fill the view.
    if (body->activeSelf() != controller->thirdPerson) body->setActive(controller->thirdPerson);
    showWeaponInView(!controller->thirdPerson);
    if (controller->thirdPerson) raiseRifle(*body);
}

void PlayerCharacter::showWeaponInView(bool shown) const {
    // Only the weapon's shapes go: the weapon itself and its muzzle stay on, as its shots need them.
    const FpsPlayer* player = getComponent<FpsPlayer>();
    const WeaponBehaviour* weapon = player ? player->weaponInHand().get() : nullptr;
    if (!weapon) return;
    for (GameObject* part : weapon->gameObject()->children())
        if (part->alive() && part->getComponent<MeshRenderer>() && part->activeSelf() != shown) part->setActive(shown);
}

void PlayerCharacter::raiseRifle(GameObject& body) const {
    auto* clips = body.getComponent<Animation>();
    const FpsPlayer* player = getComponent<FpsPlayer>();
    const WeaponBehaviour* weapon = player ? player->weaponInHand().get() : nullptr;
    if (!clips || !weapon) return;
    bool firing = Time::time() - weapon->shootStartTime < kFiringHold;
    const char* goal = firing ? "aim fire" : "aim";
    if (!clips->isPlaying(goal)) clips->CrossFade(goal, kClipFade);
}

Transform* PlayerCharacter::shownMuzzle() const {
    GameObject* body = model.get();
    return body && body->activeInHierarchy() ? HeldRifle::muzzleOf(*body) : nullptr;
}

void PlayerCharacter::bind(TypeBuilder<PlayerCharacter>& t) {
    t.field("model", &PlayerCharacter::model)
        .state("tpSwitchTime", &PlayerCharacter::tpSwitchTime)
        .field("lookObj", &PlayerCharacter::lookObj);
}

}  // namespace o17
