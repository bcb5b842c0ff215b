// SPDX-License-Identifier: MIT
// Implements FpsPlayer (platform/fps_player.h): the player's health, aiming flag and weapon object.
#include "platform/fps_player.h"
#include "packages/fps/view_trace.h"
#include "platform/audio.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <cmath>

namespace o17 {

void FpsPlayer::onCreate() {
    // Root removal: a player placed inside a prefab root stands on its own, so moving the root (or the
    // root being switched off with its level) never drags the player along.
    if (removePrefabRoot && gameObject()->parent()) transform().setParent(nullptr, true);
}

void FpsPlayer::onUpdate() {
    // Health written from outside counts too: a revive that refills it brings the player back.
    dead = hitPoints <= 0.0f;
    if (dead) {
        zoomed = false;
        return;
    }
    if (PlayerInput* in = input()) {
        in->poll();
        if (in->usePress) UseObject();
    }
}

void FpsPlayer::ApplyDamage(float damage) {
    lastDamageFromKnown = false;
    takeDamage(damage);
}

void FpsPlayer::takeDamage(float damage) {
    if (dead || !(damage > 0.0f) || !std::isfinite(damage)) return;
    hitPoints -= damage;
    lastDamageTime = Time::time();
    if (!painSound.empty())
        if (auto* source = getComponent<AudioSource>()) source->PlayOneShot(painSound, painVolume);
    if (hitPoints <= 0.0f) {
        hitPoints = 0.0f;
        dead = true;
        zoomed = false;
    }
}

void FpsPlayer::takeWeaponDamage(const WeaponDamage& damage) {
    // Where it came from, for the HUD's marker: the attacker, else back along the shot.
    lastDamageFromKnown = true;
    lastDamageFrom = damage.attacker && damage.attacker->alive() ? damage.attacker->transform().position()
                                                                 : damage.point - damage.direction * 10.0f;
    takeDamage(damage.amount);
}

void FpsPlayer::HealPlayer(float amount) {
    if (dead || !(amount > 0.0f) || !std::isfinite(amount)) return;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

GameObject* FpsPlayer::useTarget() const {
    RaycastHit hit;
    if (!fps::traceFirst(viewOrigin(), viewForward(), useRange, Physics::kDefaultRaycastLayers, gameObject(), hit))
        return nullptr;
    // The object hit answers first, then its parents (a character's body part hands it to the character).
    static const NameId use(kPlayerUseMessage);
    for (GameObject* o = hit.collider->gameObject(); o; o = o->parent())
        if (findOperation(*o, use)) return o;
    return nullptr;
}

void FpsPlayer::UseObject() {
    static const NameId use(kPlayerUseMessage);
    if (GameObject* target = useTarget()) sendMessage(target, use);
}

FpsWalker* FpsPlayer::walker() const { return getComponent<FpsWalker>(); }
PlayerInput* FpsPlayer::input() const { return getComponent<PlayerInput>(); }

Vec3 FpsPlayer::viewOrigin() const {
    if (GameObject* cam = cameraObj.get()) return cam->transform().position();
    if (FpsWalker* w = walker()) return w->eyePosition();
    return transform().position() + math::kUp * 1.6f;
}

Handle<WeaponBehaviour> FpsPlayer::weaponInHand() const {
    const GameObject* holder = weaponObj.get();
    const Weapons* weapons = holder ? holder->getComponent<Weapons>() : nullptr;
    return weapons ? weapons->currentWeaponComponent : Handle<WeaponBehaviour>();
}

Vec3 FpsPlayer::viewForward() const {
    if (GameObject* cam = cameraObj.get()) return cam->transform().forward();
    return transform().forward();
}

void FpsPlayer::bind(TypeBuilder<FpsPlayer>& t) {
    t.field("hitPoints", &FpsPlayer::hitPoints)
        .field("maximumHitPoints", &FpsPlayer::maximumHitPoints)
        .state("zoomed", &FpsPlayer::zoomed)
        .field("removePrefabRoot", &FpsPlayer::removePrefabRoot)
        .field("weaponObj", &FpsPlayer::weaponObj)
        .field("cameraObj", &FpsPlayer::cameraObj)
        .field("useRange", &FpsPlayer::useRange)
        .state("dead", &FpsPlayer::dead)
        .state("lastDamageTime", &FpsPlayer::lastDamageTime)
        .state("lastDamageFromKnown", &FpsPlayer::lastDamageFromKnown)
        .state("lastDamageFrom", &FpsPlayer::lastDamageFrom)
        .field("painSound", &FpsPlayer::painSound)
        .field("painVolume", &FpsPlayer::painVolume)
        .op("ApplyDamage", &FpsPlayer::ApplyDamage)
        .op("HealPlayer", &FpsPlayer::HealPlayer)
        .op("UseObject", &FpsPlayer::UseObject);
}

}  // namespace o17
