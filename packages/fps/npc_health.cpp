// SPDX-License-Identifier: MIT
// Implements NpcHealth (platform/fps_npc.h): an NPC's damage taken, its death and the kill bookkeeping hook.
#include "platform/fps_npc.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/fps_player.h"
#include "platform/navigation.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <cmath>

namespace o17 {

Handle<NpcHealth> NpcHealth::instance;

namespace {

NpcHealthRule bookkeepingOnStart = nullptr;
NpcHealthRule bookkeepingEveryFrame = nullptr;

/// Below this share of its hit points a hit makes the NPC turn on its attacker.
constexpr float kRetargetShare = 0.65f;
/// A melee hit on an NPC that has the player behind it.
constexpr float kMeleeFromBehindFactor = 32.0f;
/// The body starts tipping at this speed (degrees per second) and lies flat at 90 degrees.
constexpr float kFallStartSpeed = 40.0f;
constexpr float kLyingAngle = 90.0f;

/// A quarter of the player's body capsule: where NPCs aim at the player.
float playerAimHeight(const GameObject& player) {
    // A walker without a body falls through to the controller on the player itself. A body height
    // of 2 gives 0.5; with neither present the result is 0.
    if (auto* walker = player.getComponent<FpsWalker>())
        if (CharacterController* body = walker->body()) return body->height * 0.25f;
    if (auto* body = player.getComponent<CharacterController>()) return body->height * 0.25f;
    return 0.0f;
}

}  // namespace

// Replaces both rules together; null switches one off. A new start rule reaches only NPCs whose
// onStart has yet to run.
void setNpcKillBookkeeping(NpcHealthRule onStart, NpcHealthRule everyFrame) {
    bookkeepingOnStart = onStart;
    bookkeepingEveryFrame = everyFrame;
}

NpcBrain* NpcHealth::brain() const { return getComponent<NpcBrain>(); }

// One handle shared by the whole class, so it refers to the NPC created last.
void NpcHealth::onCreate() { instance = this; }

void NpcHealth::onStart() {
    if (bookkeepingOnStart) bookkeepingOnStart(*this);
}

void NpcHealth::onUpdate() {
    // Hit points written directly (a scene event, a test) kill as a hit would.
    if (!dead && hitPoints <= 0.0f) Die();
    // Called for dead NPCs too, and after the check above, so the rule already sees dead set in
    // the frame of a direct kill.
    if (bookkeepingEveryFrame) bookkeepingEveryFrame(*this);
}

// Only the amount is filled in; the hit then takes the same path as a weapon's, with the other
// fields at their defaults.
void NpcHealth::ApplyDamage(float damage) {
    WeaponDamage hit;
    hit.amount = damage;
    takeWeaponDamage(hit);
}

void NpcHealth::takeWeaponDamage(const WeaponDamage& damage) {
    // The negated comparison also turns away NaN, and the last test infinity, so hitPoints cannot
    // be spoiled by a bad amount.
    if (dead || !(damage.amount > 0.0f) || !std::isfinite(damage.amount)) return;
    float amount = damage.amount;
    if (NpcBrain* ai = brain()) {
        ai->attackedTime = Time::time();
        if (damage.melee && ai->playerIsBehind) amount *= kMeleeFromBehindFactor;
        // Called before the hit points drop, so the share is measured without this hit: from 100
        // of 100, a hit of 50 does not switch the target, but the next one finds 50, below 65, and
        // may.
        turnOnAttacker(damage, *ai);
    }
    hitPoints -= amount;
    // Stored before Die can run, because Die hands it to the fall routine.
    lastHitDirection_ = damage.direction;
    if (damage.attacker && damage.attacker->alive() && damage.attacker->getComponent<FpsPlayer>())
        HitMarkers::report(hitPoints <= 0.0f ? HitMarkerKind::Kill : HitMarkerKind::Hit);
    if (hitPoints <= 0.0f) {
        Die();
        return;
    }
    playSound(painSound);
}

void NpcHealth::turnOnAttacker(const WeaponDamage& damage, NpcBrain& ai) {
    GameObject* attacker = damage.attacker;
    if (damage.explosion || !attacker || !attacker->alive() || attacker == gameObject()) return;
    // The damaged flag, set at the end of a successful switch, blocks further switches while it
    // stays set.
    if (!(hitPoints < maximumHitPoints * kRetargetShare) || ai.huntPlayer || ai.damaged) return;
    if (attacker->getComponent<FpsPlayer>()) {
        if (ai.ignoreFriendlyFire) return;
        ai.target = attacker;
        ai.targetEyeHeight = playerAimHeight(*attacker);
        ai.TargetAIComponent = nullptr;
        ai.playerAttacked = true;
    } else if (NpcBrain* other = attacker->getComponent<NpcBrain>(); other && other->factionNum != ai.factionNum) {
        ai.target = attacker;
        ai.TargetAIComponent = other;
        ai.targetEyeHeight = other->eyeHeight;
    } else {
        // An attacker of the same faction, or one without a brain, changes nothing. Leaving before
        // damaged is set keeps the switch open for a later hit.
        return;
    }
    ai.damaged = true;
}

void NpcHealth::Die() {
    if (dead) return;
    // Set before anything else, so that a listener or rule that calls Die or deals damage again
    // during the steps below returns at once.
    dead = true;
    // Matters when Die is called directly on an NPC that still has hit points.
    if (hitPoints > 0.0f) hitPoints = 0.0f;
    stopBrain();
    playSound(dieSound);
    if (!deadTag.empty()) gameObject()->tag = deadTag;
    startRoutine(fall(lastHitDirection_), "fall");
    if (removeBody) destroy(gameObject(), bodyStayTime);
    onDeath.invoke();
}

void NpcHealth::stopBrain() {
    if (auto* gun = getComponent<NpcAttack>()) gun->CeaseFire();
    NpcBrain* ai = brain();
    if (!ai) return;
    if (NpcRegistry* registry = ai->RegistryComponent.get()) registry->Unregister(*ai);
    // Frees the NPC's place under the spawner's active limit while the body still lies in the
    // scene.
    if (NpcSpawner* spawner = ai->SpawnerComponent.get()) spawner->RemoveNpc(*ai);
    ai->stopAllRoutines();
    // Falls back to an agent on this object when the brain has none assigned.
    NavMeshAgent* nav = ai->agent ? ai->agent.get() : getComponent<NavMeshAgent>();
    if (nav) {
        nav->stop();
        nav->resetPath();
    }
    if (AudioSource* voice = ai->vocalFx.get()) voice->Stop();
    // A dead NPC is nobody's target: the others drop an NPC whose brain is off.
    ai->setEnabled(false);
}

void NpcHealth::playSound(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = getComponent<AudioSource>()) source->PlayOneShot(clip, soundVolume);
}

// The direction is taken by value because the routine lives on after the call that started it,
// when a reference might no longer be valid.
Routine NpcHealth::fall(Vec3 direction) {
    ObjectRef bodyRef = bodyObj ? bodyObj : ObjectRef(gameObject());
    GameObject* body = bodyRef.get();
    if (!body) co_return;
    // The pose freezes where death caught it; the body then tips over like a rag doll, away from the
    // shot (or backwards when the blow had no direction).
    for (Animator* a : body->getComponentsInChildren<Animator>(true)) a->setEnabled(false);
    for (Animation* a : body->getComponentsInChildren<Animation>(true)) a->setEnabled(false);
    // The height is dropped so that a shot from above or below still tips the body sideways over
    // the ground.
    Vec3 away = math::normalized(Vec3(direction.x, 0.0f, direction.z));
    if (math::length(away) == 0.0f) away = -body->transform().forward();
    // A turn about this axis carries the top of the body towards away: for away along +Z the axis
    // is +X.
    Vec3 axis = math::normalized(math::cross(math::kUp, away));
    // Each frame turns this starting rotation by the whole angle so far, so rounding errors do not
    // pile up.
    const Quat standing = body->transform().rotation();
    float angle = 0.0f, speed = kFallStartSpeed;
    while (angle < kLyingAngle) {
        co_await nextFrame();
        // Fetched anew after each wait, since the body may have been destroyed in between.
        body = bodyRef.get();
        if (!body) co_return;
        float dt = Time::deltaTime();
        // Speed grows before the angle does: with fallAcceleration 200 and frames of 0.1 s, speed
        // goes 40, 60, 80 and the angle 0, 6, 14. The min below ends the fall at exactly 90.
        speed += fallAcceleration * dt;
        angle = std::min(kLyingAngle, angle + speed * dt);
        body->transform().setRotation(math::angleAxis(angle, axis) * standing);
    }
}

void NpcHealth::bind(TypeBuilder<NpcHealth>& t) {
    t.field("hitPoints", &NpcHealth::hitPoints)
        .field("maximumHitPoints", &NpcHealth::maximumHitPoints)
        .field("bodyObj", &NpcHealth::bodyObj)
        .field("fallAcceleration", &NpcHealth::fallAcceleration)
        .field("painSound", &NpcHealth::painSound)
        .field("dieSound", &NpcHealth::dieSound)
        .field("soundVolume", &NpcHealth::soundVolume)
        .field("removeBody", &NpcHealth::removeBody)
        .field("bodyStayTime", &NpcHealth::bodyStayTime)
        .field("deadTag", &NpcHealth::deadTag)
        .field("onDeath", &NpcHealth::onDeath)
        .state("dead", &NpcHealth::dead)
        .field("Enemy", &NpcHealth::Enemy)
        .field("scoreobjects", &NpcHealth::scoreobjects)
        .state("curentindex", &NpcHealth::curentindex)
        .state("score", &NpcHealth::score)
        .state("currentscore", &NpcHealth::currentscore)
        .field("textScore", &NpcHealth::textScore)
        .state("counter", &NpcHealth::counter)
        .field("instance", &NpcHealth::instance)
        .field("ISTDM", &NpcHealth::ISTDM)
        .op("ApplyDamage", &NpcHealth::ApplyDamage)
        .op("Die", &NpcHealth::Die);
}

}  // namespace o17
