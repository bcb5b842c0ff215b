// SPDX-License-Identifier: MIT
// Implements NpcAttack (platform/fps_npc.h): the NPC's gun, firing bursts at the last seen target.
#include "platform/fps_npc.h"

#include "packages/fps/hit_damage.h"
#include "packages/fps/view_trace.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/random.h"
#include "platform/time.h"

namespace o17 {

namespace {
// Fires an NPC's gun in bursts: Fire starts the burst routine, which calls FireOneShot for each
// round, and CeaseFire cuts it short. A round leaves from the eye towards the brain's last seen
// target position, or straight ahead without a brain, is turned by a random error and then traced
// to what it strikes. The firing flag keeps a second burst from starting over a running one.
constexpr float kFlashTime = 0.05f;
/// Without a brain the gun fires from about a soldier's eye, straight ahead.
constexpr float kDefaultEyeHeight = 1.6f;
}  // namespace

void NpcAttack::onCreate() {
    // A source that is already assigned is used as it is, with its own settings.
    if (gunFx) return;
    // The gun's own source, so that shots never cut off the voice or the footsteps.
    AudioSource* source = gameObject()->addComponent<AudioSource>();
    source->spatialBlend = 1.0f;
    source->rolloffMode = 1;
    source->maxDistance = 60.0f;
    source->dopplerLevel = 0.0f;
    gunFx = source;
}

void NpcAttack::Fire() {
    // A call during a burst is dropped, not queued.
    if (firing || !isActiveAndEnabled()) return;
    startRoutine(burst(), "burst");
}

void NpcAttack::CeaseFire() {
    // Stopping the routine skips its last line, so the flag must be cleared here too, or Fire
    // would refuse every later burst. The flash routine is left running so that it can still
    // switch the flash off.
    stopRoutine("burst");
    firing = false;
}

Routine NpcAttack::burst() {
    firing = true;
    // The + 1 lets burstMax itself be drawn: 3 and 5 give 3, 4 or 5 rounds. A burstMax below
    // burstMin is raised to it, so 4 and 2 give 4 rounds.
    const int rounds = Random::range(burstMin, std::max(burstMin, burstMax) + 1);
    for (int i = 0; i < rounds; ++i) {
        // The pause falls between rounds, not before the first or after the last: 3 rounds at 0.1
        // s span about 0.2 s.
        if (i > 0) co_await wait(fireRate);
        FireOneShot();
    }
    firing = false;
}

Vec3 NpcAttack::eye() const {
    if (NpcBrain* ai = getComponent<NpcBrain>()) return ai->eyePosition();
    return transform().position() + math::kUp * kDefaultEyeHeight;
}

Vec3 NpcAttack::aimPoint() const {
    if (NpcBrain* ai = getComponent<NpcBrain>()) return ai->lastVisibleTargetPosition;
    return eye() + transform().forward() * range;
}

Vec3 NpcAttack::deviate(const Vec3& direction) const {
    if (!(inaccuracy > 0.0f)) return direction;
    // A random turn about a random axis across the line of fire, up to `inaccuracy` degrees.
    Vec3 side = math::normalized(math::cross(direction, math::kUp));
    // Aiming straight up or down leaves no cross product with the up axis; the right axis is then
    // square to the line of fire.
    if (math::length(side) == 0.0f) side = math::kRight;
    Vec3 axis = math::angleAxis(Random::range(0.0f, 360.0f), direction) * side;
    // The axis is square to the direction, so the turn angle is the whole error: an inaccuracy of
    // 3 keeps rounds within 3 degrees of the aim. Drawing the angle evenly makes them crowd
    // towards the centre.
    return math::angleAxis(Random::range(0.0f, inaccuracy), axis) * direction;
}

void NpcAttack::FireOneShot() {
    const Vec3 from = eye();
    Vec3 dir = math::normalized(aimPoint() - from);
    // An aim point that coincides with the eye gives no direction.
    if (math::length(dir) == 0.0f) dir = transform().forward();
    dir = deviate(dir);
    ++shotsFired;
    lastFireTime = Time::time();
    if (AudioSource* source = gunFx.get(); source && !fireSound.empty()) source->PlayOneShot(fireSound, fireVolume);
    // The barrel just places the flash and the tracer; the trace below starts at the eye, so
    // moving the muzzle does not change what is hit.
    const Vec3 barrel = muzzle ? muzzle->transform().position() : from;
    if (!melee) {
        Effects::muzzleFlash(barrel, dir);
        if (muzzleFlash) startRoutine(flash(), "flash");
    }

    RaycastHit hit;
    bool struck = fps::traceFirst(from, dir, range, layerMask, gameObject(), hit);
    // A blow has no flash and no tracer; where it lands still shows.
    fps::showRound(barrel, from + dir * range, struck ? &hit : nullptr, !melee);
    if (!struck) return;
    WeaponDamage round = fps::shotDamage(hit, dir, damage, force, gameObject());
    // Must be set before the damage is dealt: NpcHealth multiplies a melee hit from behind.
    round.melee = melee;
    fps::dealDamage(round);
}

Routine NpcAttack::flash() {
    muzzleFlash->setActive(true);
    co_await wait(kFlashTime);
    // Checked again because the flash object may have gone during the wait.
    if (muzzleFlash) muzzleFlash->setActive(false);
}

void NpcAttack::bind(TypeBuilder<NpcAttack>& t) {
    t.field("range", &NpcAttack::range)
        .field("fireRate", &NpcAttack::fireRate)
        .field("burstMin", &NpcAttack::burstMin)
        .field("burstMax", &NpcAttack::burstMax)
        .field("inaccuracy", &NpcAttack::inaccuracy)
        .field("damage", &NpcAttack::damage)
        .field("force", &NpcAttack::force)
        .field("layerMask", &NpcAttack::layerMask)
        .field("fireSound", &NpcAttack::fireSound)
        .field("fireVolume", &NpcAttack::fireVolume)
        .field("melee", &NpcAttack::melee)
        .field("muzzle", &NpcAttack::muzzle)
        .field("muzzleFlash", &NpcAttack::muzzleFlash)
        .field("gunFx", &NpcAttack::gunFx)
        .state("firing", &NpcAttack::firing)
        .state("shotsFired", &NpcAttack::shotsFired)
        .state("lastFireTime", &NpcAttack::lastFireTime)
        .op("Fire", &NpcAttack::Fire)
        .op("FireOneShot", &NpcAttack::FireOneShot)
        .op("CeaseFire", &NpcAttack::CeaseFire);
}

}  // namespace o17
