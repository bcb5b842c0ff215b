// SPDX-License-Identifier: MIT
// The AI's senses and hands: the sight test (with hearing and the player's lean), the chase step,
// the turn towards a point, the shot sequence, footsteps and the model's yaw.
#include "npc/ai.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/fps_player.h"
#include "platform/frame_timing.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>

namespace o17 {
namespace {

constexpr float kSpawnBlindness = 1.0f;   ///< seconds after a spawn in which the NPC sees nothing new
constexpr float kDropDeafness = 2.5f;     ///< seconds after the player let go of something carried
constexpr float kShotHeardFor = 2.0f;     ///< seconds a shot stays audible
constexpr float kLeanThreshold = 0.1f;    ///< lean amount at which the player counts as leaning out
constexpr float kLeanMinDistance = 2.0f;  ///< closer than this the NPC aims at the body
constexpr float kBlindSpotDot = -0.45f;   ///< behind: more than about 117 degrees off the NPC's facing
constexpr float kYawDegreesPerSecond = 180.0f;

}  // namespace

// ---- sight ----

void AI::CanSeeTarget() {
    if (Time::time() < spawnTime + kSpawnBlindness) return;
    if (targetLost()) return;
    if (noticePlayer()) return;
    if (!sightTestApplies()) {
        targetVisible = false;
        return;
    }
    Transform* t = targetTransform();
    Vec3 e = eye();
    targetPos = t->position() + t->up() * targetEyeHeight;
    targetDistance = math::distance(e, targetPos);
    targetDirection = targetDistance > 0.0f ? (targetPos - e) / targetDistance : transform().forward();
    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }
    hits = Physics::raycastAll(e, targetDirection, targetDistance, searchMask);
    sightBlocked = false;
    if (playerBehind()) {
        playerIsBehind = true;
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    if (clearSight()) {
        targetVisible = true;
        pursueTarget = targetIsLean();
        return;
    }
    sightBlocked = true;
    if (AI* other = targetAI(); other && !huntPlayer && other->attackTime > Time::time() &&
                                math::distance(other->transform().position(), transform().position()) < listenRange) {
        heardTarget = true;
        timeout = Time::time() + kAlertSeconds;
    }
    targetVisible = false;
}

/// A target whose AI was switched off or whose object left the scene is dropped.
bool AI::targetLost() {
    bool aiOff = TargetAIComponent.assigned() && !(TargetAIComponent && TargetAIComponent->isActiveAndEnabled());
    bool objectGone = target.assigned() && !(target && target->activeInHierarchy());
    if (!aiOff && !objectGone) return false;
    TargetAIComponent = nullptr;
    target = nullptr;
    targetVisible = false;
    heardTarget = false;
    return true;
}

/// Awareness of the player for NPCs that fight him: a hunter always targets him, others hear his
/// shots and notice his lean. True when the NPC heard him this time (the sight test waits).
bool AI::noticePlayer() {
    CharacterController* body = FPSWalker ? FPSWalker->body() : nullptr;
    GameObject* p = player();
    if ((factionNum == 1 && !playerAttacked) || !body || !p) return false;
    float aimHeight = body->height * 0.25f;
    float d = math::distance(eye(), p->transform().position() + upVec * aimHeight);
    if (huntPlayer) {
        target = playerTransform;
        targetEyeHeight = aimHeight;
    } else if (!heardPlayer && hearPlayer(d, aimHeight)) {
        return true;
    }
    if (d < attackRangeAmt) noticeLean(d, aimHeight);
    return false;
}

/// Hearing: a shot of a weapon that does not fire silently, within `listenRange`, less than 2 s ago,
/// unless the player let go of something carried less than 2.5 s ago.
bool AI::hearPlayer(float playerDistance, float aimHeight) {
    float now = Time::time();
    Weapons* weapons = WeaponsComponent.get();
    bool listening = now > FPSWalker->dropTime + kDropDeafness && playerDistance < listenRange &&
                     (targetIsPlayer() || targetIsLean() || !target) && weapons && weapons->currentWeaponComponent;
    if (!listening) return false;
    CurrentWeaponComponent = weapons->currentWeaponComponent;
    const WeaponBehaviour& w = *CurrentWeaponComponent;
    if (now - w.shootStartTime >= kShotHeardFor || w.silentShots) return false;
    if (targetIsLean()) {
        targetEyeHeight = 0.0f;
        target = FPSWalker->leanObj;
        pursueTarget = true;
    } else {
        target = playerTransform;
        targetEyeHeight = aimHeight;
    }
    heardPlayer = true;
    timeout = now + kAlertSeconds;
    return true;
}

/// An alerted NPC aims at the point the player leans out from; upright or close, at his body again.
void AI::noticeLean(float playerDistance, float aimHeight) {
    float lean = std::fabs(FPSWalker->leanAmt);
    bool alerted = Time::time() < attackedTime + kAlertSeconds || heardPlayer;
    if (playerDistance > kLeanMinDistance && lean > kLeanThreshold && targetIsPlayer() && alerted) {
        targetEyeHeight = 0.0f;
        target = FPSWalker->leanObj;
    }
    if ((playerDistance < kLeanMinDistance || lean < kLeanThreshold) && targetIsLean()) {
        target = playerTransform;
        targetEyeHeight = aimHeight;
    }
}

bool AI::sightTestApplies() const {
    if (targetIsPlayer() || targetIsLean()) return true;
    return TargetAIComponent && TargetAIComponent->isActiveAndEnabled() && target;
}

/// The blind spot: an unalerted NPC does not see a player (not sprinting) behind it.
bool AI::playerBehind() const {
    float now = Time::time();
    bool sprinting = FPSWalker && FPSWalker->sprintActive;
    return !huntPlayer && timeout < now && now > attackedTime + kAlertSeconds && targetIsPlayer() && !heardPlayer &&
           !sprinting && math::dot(targetDirection, transform().forward()) < kBlindSpotDot;
}

/// The sight ray's hits from the eye outwards: anything but the target and the NPC itself blocks,
/// and so does the player's body for a friend that was not attacked; the target ends the scan. The
/// query's own order follows its broadphase, not the distance, and would let a target listed before
/// a wall in front of it be seen through the wall, so the hits are sorted first.
bool AI::clearSight() {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    const Transform* t = targetTransform();
    const Collider* capsule = FPSWalker ? FPSWalker->body() : nullptr;
    const Collider* leanCol = FPSWalker ? FPSWalker->leanCol.get() : nullptr;
    bool friendly = factionNum == 1 && !playerAttacked;
    for (const RaycastHit& h : hits) {
        if (!h.collider) continue;
        if (friendly && (h.collider == capsule || (leanCol && h.collider == leanCol))) return false;
        const Transform* at = &h.collider->transform();
        if (isSelfOrDescendant(at, t)) {
            attackHit = h;
            return true;
        }
        if (!isSelfOrDescendant(at, &transform())) return false;
    }
    return true;
}

bool AI::isSelfOrDescendant(const Transform* t, const Transform* root) const {
    for (; t && root; t = t->parent())
        if (t == root) return true;
    return false;
}

// ---- chase ----

void AI::SearchTarget() {
    if (!attackFinished) return;
    bool npcTarget = TargetAIComponent && TargetAIComponent->isActiveAndEnabled();
    Transform* t = targetTransform();
    if (!t || (!targetIsPlayer() && !targetIsLean() && !npcTarget)) {
        damaged = false;
        timeout = 0.0f;
        return;
    }
    if (huntPlayer) return;
    speedAmt = runSpeed;
    TravelToPoint(t->position());
}

// ---- turning ----

Routine AI::RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    float start = Time::time();
    SetSpeed(0.0f);
    stopAgent();
    while (Time::time() < start + turnTimer && !cancelRotate) {
        bool turned = false;
        {
            TimedSection timed(FrameFigure::Ai);
            turned = turnStep(position, rotationSpeed, attacking);
        }
        if (!turned) break;
        co_await nextFrame();
    }
    cancelRotate = false;
    turning = false;
}

/// One frame of a turn; false when the look point is straight along an axis (the turn ends).
bool AI::turnStep(Vec3& position, float rotationSpeed, bool attacking) {
    turning = true;
    Vec3 look = position;
    Transform* t = targetTransform();
    if (pursueTarget) {
        if (Transform* lean = leanTransform()) position = lean->position();
        look = lastVisibleTargetPosition;
    } else {
        bool liveTarget = t && (targetIsPlayer() || (TargetAIComponent && TargetAIComponent->isActiveAndEnabled()));
        if (attacking && liveTarget) look = t->position() + t->up() * targetEyeHeight;
        lastVisibleTargetPosition = look;
    }
    Vec3 v = look - transform().position();
    if (v.x == 0.0f || v.z == 0.0f) return false;
    Quat towards = math::lookRotation({v.x, 0.0f, v.z});
    Quat r = math::slerp(transform().rotation(), towards, rotationSpeed * Time::deltaTime());
    Vec3 facing = r * math::kForward;  // only the heading is kept: the NPC stays upright
    if (facing.x != 0.0f || facing.z != 0.0f) transform().setRotation(math::lookRotation({facing.x, 0.0f, facing.z}));
    return true;
}

// ---- the shot ----

Routine AI::Shoot() {
    {
        TimedSection timed(FrameFigure::Ai);
        speedAmt = 0.0f;
        attackFinished = false;
        SetSpeed(0.0f);
        stopAgent();
        setAnimState(3);
        if (Animator* a = AnimatorComponent.get()) a->setTrigger("Attack");
    }
    co_await wait(delayShootTime);
    {
        TimedSection timed(FrameFigure::Ai);
        if (NpcAttack* gun = AttackComponent.get()) gun->Fire();
        if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
        attackTime = Time::time() + 2.0f;
    }
    co_await wait(delayShootTime + Random::range(shotDuration, shotDuration + 0.75f));
    attackFinished = true;
    setAnimState(0);
}

// ---- footsteps and model yaw ----

Routine AI::PlayFootSteps() {
    for (;;) {
        AudioSource* fx = footstepsFx.get();
        if (!footSteps.empty() && stepInterval > 0.0f && fx) {
            fx->pitch = 1.0f;
            fx->volume = footStepVol;
            fx->PlayOneShot(footSteps[static_cast<size_t>(Random::range(0, static_cast<int>(footSteps.size())))]);
        }
        if (stepInterval > 0.0f) {
            co_await wait(stepInterval);
        } else {
            co_await nextFrame();
        }
    }
}

Routine AI::UpdateModelYaw() {
    for (;;) {
        {
            TimedSection timed(FrameFigure::Ai);
            float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
            yawAmt = math::moveTowards(yawAmt, goal, kYawDegreesPerSecond * Time::deltaTime());
            if (GameObject* model = objectWithAnims.get()) model->transform().setLocalEulerAngles({0.0f, yawAmt, 0.0f});
        }
        co_await nextFrame();
    }
}

}  // namespace o17
