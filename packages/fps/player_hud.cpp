// SPDX-License-Identifier: MIT
// Implements PlayerHud (platform/fps_player.h): the magazine and reload labels, and what the HUD overlay draws.
#include "platform/fps_player.h"

#include "platform/bullet_camera.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace o17 {
namespace {

/// Degrees clockwise (seen from above) from the player's view to `from`.
float bearingOf(const FpsPlayer& p, const Vec3& from) {
    // Height plays no part, since only x and z are used. With x as the first argument the angle
    // starts at +Z and grows towards +X, so +Z gives 0 and +X gives 90.
    Vec3 forward = p.viewForward(), to = from - p.viewOrigin();
    float view = math::atan2(forward.x, forward.z) * math::kRad2Deg;
    float harm = math::atan2(to.x, to.z) * math::kRad2Deg;
    // The difference is wrapped to the shorter way round: a view of 170 and a harm of -170 give
    // 20, not -340.
    return math::deltaAngle(view, harm);
}

void setText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// A player object that is set wins; otherwise the tag is searched for on each call. The result is
// null when there is no object or it has no FpsPlayer.
FpsPlayer* PlayerHud::player() const {
    GameObject* go = playerObj.get() ? playerObj.get() : findWithTag("Player");
    return go ? go->getComponent<FpsPlayer>() : nullptr;
}

void PlayerHud::onUpdate() {
    HudOverlay* hud = overlay.get() ? overlay.get() : getComponent<HudOverlay>();
    FpsPlayer* p = player();
    const WeaponBehaviour* weapon = nullptr;
    if (p && p->weaponObj.get())
        if (auto* weapons = p->weaponObj.get()->getComponent<Weapons>()) weapon = weapons->currentWeaponComponent.get();
    // A dead player is passed on as null here, which blanks the labels and the crosshair. showHurt
    // below still gets him, so the hit that killed him is shown as well.
    showWeapon(p && !p->dead ? weapon : nullptr, hud);
    showGrenades(p && !p->dead && p->weaponObj.get() ? p->weaponObj.get()->getComponent<Weapons>() : nullptr);
    if (p) showHurt(*p, hud);
    showUse(p && !p->dead ? p : nullptr);
}

void PlayerHud::showUse(const FpsPlayer* p) {
    GameObject* button = useButton.get();
    if (!button) return;
    bool facing = p && p->useTarget();
    if (button->activeSelf() != facing) button->setActive(facing);
}

void PlayerHud::showWeapon(const WeaponBehaviour* weapon, HudOverlay* hud) {
    if (GameObject* prompt = reloadPrompt.get())
        prompt->setActive(weapon && weapon->bulletsLeft <= 0 && !weapon->reloading);
    setText(ammoText.get(), weapon ? std::to_string(weapon->bulletsLeft) + " / " + std::to_string(weapon->ammo) : "");
    setText(weaponText.get(), weapon ? weapon->gameObject()->name : "");
    // Every shot opens the crosshair a little; it closes again by itself.
    if (weapon && weapon->shootStartTime != lastShot_) {
        // A changed start time is the sign of a new shot; storing it keeps one shot from adding
        // bloom in every frame.
        lastShot_ = weapon->shootStartTime;
        // The cap is four shots' worth: with shotBloom 2, quick fire cannot push the bloom past 8.
        bloom = std::min(bloom + shotBloom, shotBloom * 4.0f);
    }
    // Removes a share of what is left, so the closing slows down as it nears zero. With a recovery
    // of 5 and a frame of 0.02 s a tenth goes, 8 to 7.2; the cap of 1 keeps a long frame from
    // taking more than there is.
    bloom = std::max(0.0f, bloom - bloom * std::min(1.0f, bloomRecovery * Time::deltaTime()));
    // The labels, the prompt and the bloom are already up to date, so they work without an
    // overlay.
    if (!hud) return;
    const FpsPlayer* p = player();
    bool aiming = p && p->zoomed;
    hud->crosshair = weapon != nullptr;
    hud->scoped = weapon && aiming && weapon->bulletLauncher.get();
    hud->crosshairSpread = weapon ? (aiming ? weapon->zoomSpread : weapon->hipSpread) + bloom : 0.0f;
    // -1 stands for no reload, which keeps it apart from a reload that has just begun at 0.
    hud->reloadProgress = weapon && weapon->reloading ? weapon->reloadProgress() : -1.0f;
}

void PlayerHud::showGrenades(const Weapons* weapons) {
    Text* label = grenadeText.get();
    if (!label) return;
    std::string text = weapons ? "GRENADES " + std::to_string(weapons->grenadeCount) : "";
    if (label->text != text) label->text = text;
}

void PlayerHud::showHurt(const FpsPlayer& p, HudOverlay* hud) {
    // A negative last value means none has been seen yet, so the first reading is not taken for a
    // loss. A drop from 100 to 80 counts as hurt; a rise back to 100 is only stored.
    bool hurt = lastHitPoints >= 0.0f && p.hitPoints < lastHitPoints;
    lastHitPoints = p.hitPoints;
    if (hurt && hud) hud->Hurt(p.lastDamageFromKnown, p.lastDamageFromKnown ? bearingOf(p, p.lastDamageFrom) : 0.0f);
}

void PlayerHud::bind(TypeBuilder<PlayerHud>& t) {
    t.field("playerObj", &PlayerHud::playerObj)
        .field("overlay", &PlayerHud::overlay)
        .field("ammoText", &PlayerHud::ammoText)
        .field("grenadeText", &PlayerHud::grenadeText)
        .field("weaponText", &PlayerHud::weaponText)
        .field("reloadPrompt", &PlayerHud::reloadPrompt)
        .field("useButton", &PlayerHud::useButton)
        .field("shotBloom", &PlayerHud::shotBloom)
        .field("bloomRecovery", &PlayerHud::bloomRecovery)
        .state("bloom", &PlayerHud::bloom)
        .state("lastHitPoints", &PlayerHud::lastHitPoints);
}

}  // namespace o17
