// SPDX-License-Identifier: MIT
// Implements WeaponBehaviour (platform/fps_weapons.h): fire, magazine and reload, aiming and melee.
#include "platform/fps_weapons.h"

#include "packages/fps/hit_damage.h"
#include "packages/fps/view_trace.h"
#include "platform/audio.h"
#include "platform/bullet_camera.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/fps_player.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/weapon_hit_rule.h"

#include <algorithm>
#include <cmath>

namespace o17 {

namespace {
/// A next-shot time long past: the first shot never counts as held fire.
constexpr float kNeverFired = -1e9f;
/// The most pellets one shot may fire.
constexpr int kMaxProjectiles = 64;
/// Seconds the muzzle flash stays on.
constexpr float kFlashTime = 0.05f;
/// How far past a surface the second cast starts, so that it does not meet that surface again.
constexpr float kPastSurface = 0.01f;
/// Metres from a weapon's centre to its barrel's end, where the flash shows without a flash object.
constexpr float kBarrelReach = 0.4f;
/// The player's own flash is right before the eye: drawn smaller than a flash seen from afar.
constexpr float kOwnFlashSize = 0.4f;
/// Metres above a weapon's centre where its spent cases come out.
constexpr float kEjectionPortHeight = 0.04f;
/// Field of view change per second while aiming in or out, as a share of the way.
constexpr float kZoomSpeed = 10.0f;

LookController* lookOf(const FpsPlayer& player) {
    // A controller above the player's own camera comes first; any other in the scene is only a
    // fallback.
    if (GameObject* cam = player.cameraObj.get())
        if (auto* look = cam->getComponentInParent<LookController>()) return look;
    return findObjectOfType<LookController>();
}
}  // namespace

Weapons* WeaponBehaviour::weapons() const { return gameObject()->getComponentInParent<Weapons>(); }

// Null when the weapon is not under a Weapons component, so callers must check.
FpsPlayer* WeaponBehaviour::player() const {
    const Weapons* w = weapons();
    return w ? w->player() : nullptr;
}

void WeaponBehaviour::onEnable() {
    triggerReleased_ = false;  // the press that brought the weapon up is not a shot
    // Dropping the old due time lets the first shot start a fresh interval; after a switch only
    // readyTime holds it back.
    nextFireTime_ = kNeverFired;
}

void WeaponBehaviour::onDisable() {
    // A weapon put away stops whatever it was doing; a reload begins again next time.
    reloading = false;
    // A swing cut off before its end would leave this non-zero, and ready(), Reload() and Melee()
    // would keep refusing.
    meleeSwingDelay = 0.0f;
    if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

void WeaponBehaviour::onUpdate() {
    Weapons* w = weapons();
    if (!w || w->currentWeaponComponent.get() != this) return;
    // Done before the input, so a trigger held through the reload can fire in the same frame it
    // ends.
    if (reloading && Time::time() >= reloadEndTime) finishReload();
    handleInput();
    updateZoom();
}

void WeaponBehaviour::handleInput() {
    FpsPlayer* p = player();
    PlayerInput* in = p ? p->input() : nullptr;
    if (!in || p->dead) return;
    in->poll();
    if (in->reloadPress) Reload();
    if (in->meleePress) Melee();
    // Tested before the release is noted below. A semi-automatic weapon thus needs a frame with
    // the button up between two shots, while an automatic one ignores the flag.
    bool wantsShot = in->fireHold && (!semiAuto || triggerReleased_);
    if (!in->fireHold) triggerReleased_ = true;
    if (!wantsShot) return;
    // Pulling the trigger on an empty clip reloads and never gets to Fire(), so the empty sound
    // there is heard only when something else calls Fire().
    if (bulletsLeft <= 0) {
        Reload();
        return;
    }
    // Cleared only when a shot really went off. A press made too early stays pending while the
    // button is held and fires once the weapon is ready.
    if (Fire()) triggerReleased_ = false;
}

bool WeaponBehaviour::ready() const {
    const Weapons* w = weapons();
    float now = Time::time();
    // Without a Weapons component there is no switch to wait for.
    bool switched = !w || now >= w->switchTime + readyTime;
    return switched && meleeSwingDelay == 0.0f && !reloading && !(w && w->offhandThrowActive);
}

bool WeaponBehaviour::Fire() {
    float now = Time::time();
    if (!ready() || now < nextFireTime_) return false;
    if (bulletsLeft <= 0) {
        if (!emptySound.empty())
            if (auto* source = getComponent<AudioSource>()) source->PlayOneShot(emptySound, fireVolume);
        return false;
    }
    // A shot that came due during this frame keeps the cadence of held fire exactly; any other shot
    // (the first, or one after a pause) starts a fresh interval.
    bool dueThisFrame = now - nextFireTime_ < Time::deltaTime();
    nextFireTime_ = (dueThisFrame ? nextFireTime_ : now) + fireRate;
    --bulletsLeft;
    ++shotsFired;
    shootStartTime = now;
    if (auto* source = getComponent<AudioSource>(); source && !fireSound.empty())
        source->PlayOneShot(fireSound, silentShots ? fireVolume * 0.2f : fireVolume);
    if (muzzleFlash.get()) startRoutine(flashMuzzle(), "flashMuzzle");
    showShot();
    if (FpsPlayer* p = player())
        if (LookController* look = lookOf(*p)) look->kick(recoilUp, Random::range(-recoilSide, recoilSide));
    if (bulletLauncher.get())
        shootBullet();
    else
        shootHitscan();
    return true;
}

const Transform* WeaponBehaviour::thirdPersonMuzzle() const {
    const FpsPlayer* p = player();
    const auto* body = p ? p->getComponent<PlayerCharacter>() : nullptr;
    return body ? body->shownMuzzle() : nullptr;
}

Vec3 WeaponBehaviour::shotStart() const {
    const Transform* shown = thirdPersonMuzzle();
    return shown ? shown->position() : barrel();
}

void WeaponBehaviour::showShot() const {
    // In third person the soldier's rifle flashes and throws out the case; else the weapon in view.
    if (const Transform* shown = thirdPersonMuzzle()) {
        const Transform* gun = shown->parent();
        Effects::muzzleFlash(shown->position(), shown->forward());
        if (gun) Effects::shell(gun->position() + gun->up() * kEjectionPortHeight, gun->right());
        return;
    }
    Effects::muzzleFlash(barrel(), transform().forward(), kOwnFlashSize);
    Effects::shell(transform().position() + transform().up() * kEjectionPortHeight, transform().right());
}

void WeaponBehaviour::shootHitscan() {
    FpsPlayer* p = player();
    GameObject* self = p ? p->gameObject() : nullptr;
    Vec3 origin = p ? p->viewOrigin() : transform().position();
    Vec3 forward = p ? p->viewForward() : transform().forward();
    for (int i = 0; i < std::max(1, projectileCount); ++i) {
        Vec3 dir = spreadDirection(forward);
        RaycastHit first;
        bool struck = fps::traceFirst(origin, dir, range, static_cast<unsigned>(layerMask), self, first);
        fps::showRound(shotStart(), origin + dir * range, struck ? &first : nullptr, !semiAuto);
        if (!struck) continue;
        if (fps::damageReceiver(*first.collider)) HitMarkers::report(HitMarkerKind::Hit);
        fps::dealDamage(fps::shotDamage(first, dir, damage, hitForce, self));
        runWeaponHitRule(first);
        if (penetrate && first.collider->alive()) penetrateFrom(first, dir, self);
    }
}

void WeaponBehaviour::penetrateFrom(const RaycastHit& first, const Vec3& dir, GameObject* self) {
    // Only thin cover lets the shot through: a cast back from `penetrateDepth` behind the surface must
    // come out of the same collider (a cast that starts inside a collider does not see it).
    RaycastHit exit;
    Vec3 behind = first.point + dir * penetrateDepth;
    if (!Physics::raycast(behind, -dir, &exit, penetrateDepth, static_cast<unsigned>(layerMask)) ||
        exit.collider != first.collider)
        return;
    const Component* firstCharacter = fps::damageOwner(*first.collider);
    Vec3 start = exit.point + dir * kPastSurface;
    for (const RaycastHit& hit :
         fps::traceAll(start, dir, range - first.distance, static_cast<unsigned>(layerMask), self)) {
        if (hit.collider == first.collider) continue;
        // Another part of the character already hit takes nothing more from the same bullet.
        if (firstCharacter && fps::damageOwner(*hit.collider) == firstCharacter) continue;
        WeaponDamage through =
            fps::shotDamage(hit, dir, damage * penetrateDamageFactor, hitForce * penetrateDamageFactor, self);
        fps::dealDamage(through);
        return;
    }
}

// Needs a launcher; Fire() checks for one before calling.
void WeaponBehaviour::shootBullet() {
    BulletLauncher* launcher = bulletLauncher.get();
    FpsPlayer* p = player();
    if (!p) {
        launcher->fire();
        return;
    }
    // The bullet flies at what the view is aimed at; nothing in range: far along the view.
    Vec3 origin = p->viewOrigin();
    // The launcher is not at the eye, so the eye's ray picks the point and the bullet is sent
    // there. Firing parallel to the view would land beside the crosshair.
    Vec3 dir = spreadDirection(p->viewForward());
    RaycastHit aim;
    Vec3 target = fps::traceFirst(origin, dir, range, static_cast<unsigned>(layerMask), p->gameObject(), aim)
                      ? aim.point
                      : origin + dir * range;
    // The launcher takes whole numbers, so 12.5 becomes 13.
    launcher->damage = static_cast<int>(std::lround(damage));
    launcher->fireAt(target);
}

Vec3 WeaponBehaviour::barrel() const {
    if (const GameObject* flash = muzzleFlash.get()) return flash->transform().position();
    return transform().position() + transform().forward() * kBarrelReach;
}

Vec3 WeaponBehaviour::spreadDirection(const Vec3& forward) const {
    const FpsPlayer* p = player();
    float spread = (p && p->zoomed) ? zoomSpread : hipSpread;
    if (spread <= 0.0f) return forward;
    Vec3 side = math::normalized(math::cross(math::kUp, forward));
    if (math::length(side) == 0.0f) side = math::kRight;
    Vec3 up = math::cross(forward, side);
    float a = math::tan(Random::range(-spread, spread) * math::kDeg2Rad);
    float b = math::tan(Random::range(-spread, spread) * math::kDeg2Rad);
    return math::normalized(forward + side * a + up * b);
}

void WeaponBehaviour::Reload() {
    if (reloading || bulletsLeft >= bulletsPerClip || ammo <= 0 || meleeSwingDelay != 0.0f) return;
    reloading = true;
    reloadEndTime = Time::time() + reloadTime;
    // Ends the zoom at once, even for a call from outside this weapon's update; updateZoom() then
    // keeps it off until the reload is done.
    if (FpsPlayer* p = player()) p->zoomed = false;
}

float WeaponBehaviour::reloadProgress() const {
    if (!reloading || reloadTime <= 0.0f) return 0.0f;
    return math::clamp01(1.0f - (reloadEndTime - Time::time()) / reloadTime);
}

void WeaponBehaviour::finishReload() {
    // Bullets still in the clip are kept: with 12 of 30 left and 10 in reserve, the clip ends at
    // 22 and the reserve at 0.
    int taken = std::min(ammo, bulletsPerClip - bulletsLeft);
    bulletsLeft += taken;
    ammo -= taken;
    reloading = false;
}

void WeaponBehaviour::Melee() {
    const Weapons* w = weapons();
    float now = Time::time();
    if (!allowMelee || meleeSwingDelay != 0.0f || reloading || (w && w->offhandThrowActive)) return;
    if (now < lastMeleeTime + meleeCooldown) return;
    // The cooldown runs from the start of the swing, so a 0.5 s swing with a 0.8 s cooldown leaves
    // 0.3 s of waiting after the blow.
    lastMeleeTime = now;
    startRoutine(meleeSwing(), "meleeSwing");
}

Routine WeaponBehaviour::meleeSwing() {
    meleeSwingDelay = meleeSwingTime;
    co_await wait(meleeSwingTime);
    meleeSwingDelay = 0.0f;
    FpsPlayer* p = player();
    if (!p || p->dead) co_return;
    RaycastHit hit;
    Vec3 dir = p->viewForward();
    if (!fps::traceFirst(p->viewOrigin(), dir, meleeRange, static_cast<unsigned>(layerMask), p->gameObject(), hit))
        co_return;
    WeaponDamage blow = fps::shotDamage(hit, dir, meleeDamage, hitForce, p->gameObject());
    blow.melee = true;
    fps::dealDamage(blow);
}

Routine WeaponBehaviour::flashMuzzle() {
    GameObject* flash = muzzleFlash.get();
    flash->setActive(true);
    co_await wait(kFlashTime);
    // Fetched again because the flash object may be gone after the wait.
    if (GameObject* still = muzzleFlash.get()) still->setActive(false);
}

void WeaponBehaviour::updateZoom() {
    FpsPlayer* p = player();
    if (!p) return;
    const Weapons* w = weapons();
    const FpsWalker* walker = p->walker();
    const PlayerInput* in = p->input();
    bool sprinting = walker && walker->sprintActive;
    // Worked out anew each update from the held button, so a reload or sprint interrupts the zoom
    // and it returns by itself afterwards.
    p->zoomed = in && in->zoomHold && canZoom && !p->dead && !reloading && !sprinting && !(w && w->offhandThrowActive);
    Camera* cam = Camera::main();
    if (!cam) return;
    // The player already counts as zoomed while the weapon comes up, but the view narrows only
    // once it is ready.
    bool scoped = p->zoomed && (!w || Time::time() > w->switchTime + readyTime);
    float goal = scoped ? zoomFOV : normalFOV;
    // Covers a share of the remaining way: in a 0.02 s frame a fifth, so 60 heading for 40 becomes
    // 56. The clamp keeps a long frame from overshooting.
    cam->fieldOfView = math::lerp(cam->fieldOfView, goal, math::clamp01(Time::deltaTime() * kZoomSpeed));
}

void WeaponBehaviour::bind(TypeBuilder<WeaponBehaviour>& t) {
    t.field("damage", &WeaponBehaviour::damage)
        .field("range", &WeaponBehaviour::range)
        .field("fireRate", &WeaponBehaviour::fireRate)
        .field("semiAuto", &WeaponBehaviour::semiAuto)
        .field("projectileCount", &WeaponBehaviour::projectileCount)
        .check(countRule(0, kMaxProjectiles))
        .field("hipSpread", &WeaponBehaviour::hipSpread)
        .field("zoomSpread", &WeaponBehaviour::zoomSpread)
        .field("hitForce", &WeaponBehaviour::hitForce)
        .field("penetrate", &WeaponBehaviour::penetrate)
        .field("penetrateDamageFactor", &WeaponBehaviour::penetrateDamageFactor)
        .field("layerMask", &WeaponBehaviour::layerMask)
        .field("penetrateDepth", &WeaponBehaviour::penetrateDepth)
        .field("bulletsPerClip", &WeaponBehaviour::bulletsPerClip)
        .field("bulletsLeft", &WeaponBehaviour::bulletsLeft)
        .field("ammo", &WeaponBehaviour::ammo)
        .field("reloadTime", &WeaponBehaviour::reloadTime)
        .state("reloading", &WeaponBehaviour::reloading)
        .state("reloadEndTime", &WeaponBehaviour::reloadEndTime)
        .field("canZoom", &WeaponBehaviour::canZoom)
        .field("zoomFOV", &WeaponBehaviour::zoomFOV)
        .field("normalFOV", &WeaponBehaviour::normalFOV)
        .field("readyTime", &WeaponBehaviour::readyTime)
        .field("fpZoomInThirdPerson", &WeaponBehaviour::fpZoomInThirdPerson)
        .field("silentShots", &WeaponBehaviour::silentShots)
        .state("shootStartTime", &WeaponBehaviour::shootStartTime)
        .state("shotsFired", &WeaponBehaviour::shotsFired)
        .field("recoilUp", &WeaponBehaviour::recoilUp)
        .field("recoilSide", &WeaponBehaviour::recoilSide)
        .field("allowMelee", &WeaponBehaviour::allowMelee)
        .field("meleeDamage", &WeaponBehaviour::meleeDamage)
        .field("meleeRange", &WeaponBehaviour::meleeRange)
        .field("meleeSwingTime", &WeaponBehaviour::meleeSwingTime)
        .field("meleeCooldown", &WeaponBehaviour::meleeCooldown)
        .state("meleeSwingDelay", &WeaponBehaviour::meleeSwingDelay)
        .state("lastMeleeTime", &WeaponBehaviour::lastMeleeTime)
        .state("releaseTimer", &WeaponBehaviour::releaseTimer)
        .field("bulletLauncher", &WeaponBehaviour::bulletLauncher)
        .field("droppable", &WeaponBehaviour::droppable)
        .field("fireSound", &WeaponBehaviour::fireSound)
        .field("emptySound", &WeaponBehaviour::emptySound)
        .field("fireVolume", &WeaponBehaviour::fireVolume)
        .field("muzzleFlash", &WeaponBehaviour::muzzleFlash)
        .op("Fire", &WeaponBehaviour::Fire)
        .op("Reload", &WeaponBehaviour::Reload)
        .op("Melee", &WeaponBehaviour::Melee)
        .op("meleeSwing", &WeaponBehaviour::meleeSwing)
        .op("flashMuzzle", &WeaponBehaviour::flashMuzzle);
}

}  // namespace o17
