// SPDX-License-Identifier: MIT
// The AI's behaviour loops: standing watch at home, walking a list of waypoints, and the attack loop
// that both start when they see or hear a target. Each pass is timed as AI work; the waits between
// passes are not.
#include "npc/ai.h"

#include "platform/audio.h"
#include "platform/fps_player.h"
#include "platform/frame_timing.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/time.h"

namespace o17 {
namespace {

constexpr float kPassInterval = 0.3f;    ///< seconds between two passes of a loop
constexpr float kHitRangeFactor = 6.0f;  ///< range factor for 6 s after a hit

}  // namespace

// ---- stand watch ----

Routine AI::StandWatch() {
    for (;;) {
        loop_ = Loop::Watch;
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        bool alerted = false;
        {
            TimedSection timed(FrameFigure::Ai);
            alerted = lookForTarget();
        }
        if (alerted) {
            co_await join(startRoutine(AttackTarget(), "AttackTarget"));
        } else {
            searchForTarget();
        }
        {
            TimedSection timed(FrameFigure::Ai);
            if (attackTime < Time::time() && !moveHomeOrFollow(true)) holdStill();
        }
        if (animInit) {
            co_await nextFrame();
        } else {
            co_await wait(kPassInterval);
        }
    }
}

// ---- patrol ----

Routine AI::Patrol() {
    for (;;) {
        loop_ = Loop::Patrol;
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        GameObject* way = curWayPoint.get();
        if (!way || !waypointGroup) {
            startRoutine(StandWatch(), "StandWatch");
            co_return;
        }
        Vec3 w = way->transform().position();
        bool ended = false, alerted = false;
        {
            TimedSection timed(FrameFigure::Ai);
            ended = reachedPatrolEnd(w);
            if (!ended) alerted = lookForTarget();
        }
        if (ended) {
            startRoutine(StandWatch(), "StandWatch");
            co_return;
        }
        if (alerted) {
            co_await join(startRoutine(AttackTarget(), "AttackTarget"));
            co_await wait(kPassInterval);
            continue;
        }
        searchForTarget();
        if (attackTime < Time::time()) {
            TimedSection timed(FrameFigure::Ai);
            if (orderedMove && !followPlayer) {
                if (math::distance(transform().position(), startPosition) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    holdStill();
                    ended = true;
                }
            } else if (followPlayer && !orderedMove) {
                if (!followThePlayer(false)) holdStill();
            } else {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(w);
            }
        }
        if (ended) {
            startRoutine(StandWatch(), "StandWatch");
            co_return;
        }
        co_await wait(kPassInterval);
    }
}

/// Arrival at the patrol's current waypoint `w`: true when the patrol ends there (the last waypoint
/// of a `patrolOnce` list, or a list of one); otherwise the next waypoint is picked on arrival.
bool AI::reachedPatrolEnd(const Vec3& w) {
    int n = waypointGroup->indexOf(curWayPoint.get());
    bool last = n == waypointGroup->count() - 1;
    bool arrived = math::distance(transform().position(), w) < pickNextDestDist;
    if (!arrived) return false;
    if ((patrolOnce && last) || waypointGroup->count() == 1) {
        speedAmt = 0.0f;
        startPosition = w;
        return true;
    }
    Transform* next = PickNextWaypoint(&curWayPoint->transform(), n);
    curWayPoint = next ? next->gameObject() : nullptr;
    // Spawned NPCs run to their first waypoint and walk from then on.
    if (spawned) walkOnPatrol = true;
    return false;
}

Transform* AI::PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber) {
    (void)currentWaypoint;  // the number alone decides
    int n = curWaypointNumber;
    if (!waypointGroup) return nullptr;
    if (countBackwards) {
        if (n > 0) return waypointGroup->waypoint(n - 1);
        countBackwards = false;
        return waypointGroup->waypoint(1);
    }
    if (n < waypointGroup->count() - 1) return waypointGroup->waypoint(n + 1);
    countBackwards = true;
    return waypointGroup->waypoint(n - 1);
}

// ---- steps shared by the watch loops ----

/// Range, collisions with the player and the sight test; true when the NPC should attack.
bool AI::lookForTarget() {
    attackRangeAmt = Time::time() < attackedTime + kAlertSeconds ? kHitRangeFactor * attackRange : attackRange;
    ignorePlayerCollisions();
    CanSeeTarget();
    return (target && targetVisible) || heardPlayer || heardTarget;
}

/// Once per NPC: its colliders stop colliding with the player's capsule. A soldier's first pass can
/// come before its model has built its parts (the list is gathered again at its start): it waits.
void AI::ignorePlayerCollisions() {
    GameObject* p = player();
    CharacterController* body = FPSWalker ? FPSWalker->body() : nullptr;
    if (collisionState || colliders.empty() || !p || !p->activeInHierarchy() || !body) return;
    for (const Handle<Collider>& c : colliders)
        if (c) Physics::ignoreCollision(c.get(), body);
    collisionState = true;
}

/// The registry's closest-target search; its choice is acted on in the next pass.
void AI::searchForTarget() {
    TimedSection timed(FrameFigure::Ai);
    if (NpcRegistry* r = RegistryComponent.get())
        r->FindClosestTarget(gameObject(), *this, transform().position(), attackRangeAmt, factionNum);
}

/// Walks home (or runs to an ordered position), or follows the player; false when there is no need.
bool AI::moveHomeOrFollow(bool withInitializeAnim) {
    if (followPlayer && !orderedMove) return followThePlayer(withInitializeAnim);
    if (math::distance(transform().position(), startPosition) <= pickNextDestDist) return false;
    speedAmt = orderedMove ? runSpeed : walkSpeed;
    if (withInitializeAnim) InitializeAnim();
    TravelToPoint(startPosition);
    return true;
}

/// Runs after a player far away, walks again 2 s after the last run decision; false when close.
bool AI::followThePlayer(bool withInitializeAnim) {
    GameObject* p = player();
    if (!p) return false;
    Vec3 at = p->transform().position();
    float d = math::distance(transform().position(), at);
    if (d <= pickNextDestDist) return false;
    if (d > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = Time::time();
    } else if (lastRunTime + 2.0f < Time::time()) {
        speedAmt = walkSpeed;
    }
    if (withInitializeAnim) InitializeAnim();
    TravelToPoint(at);
    return true;
}

void AI::holdStill() {
    speedAmt = 0.0f;
    stopAgent();
    SetSpeed(0.0f);
    if (attackFinished && attackTime < Time::time()) setAnimState(0);
}

// ---- attack ----

Routine AI::AttackTarget() {
    // While it fights, the NPC steers round the others every step wherever it is.
    if (agent) agent->fullAvoidance = true;
    for (;;) {
        loop_ = Loop::Attack;
        if (Time::timeSinceLevelLoad() < 1.0f) co_await wait(1.0f);
        RoutineId shot = 0;
        bool ended = false;
        {
            TimedSection timed(FrameFigure::Ai);
            ended = attackPass(shot);
        }
        if (ended) {
            if (agent) agent->fullAvoidance = false;
            co_return;
        }
        if (shot) co_await join(shot);
        if (animInit) {
            co_await nextFrame();
        } else {
            co_await wait(kPassInterval);
        }
    }
}

/// One pass of the attack loop up to its wait; true when the attack ends. `shot` is the shot
/// sequence it started, if any, which the loop waits for.
bool AI::attackPass(RoutineId& shot) {
    if (giveUpAttack()) return true;
    tauntAndAlert();
    float d = math::distance(transform().position(), targetTransform()->position());
    if (huntPlayer) {
        InitializeAnim();
        target = playerTransform;
        speedAmt = runSpeed;
        if (GameObject* p = player()) TravelToPoint(p->transform().position());
    } else {
        bool heard = heardPlayer && (targetIsPlayer() || targetIsLean());
        for (bool chase : {heard, heardTarget}) {
            if (!chase) continue;
            InitializeAnim();
            speedAmt = runSpeed;
            SearchTarget();
        }
        if (d > attackRangeAmt) {
            target = nullptr;
            speedAmt = walkSpeed;
            return true;
        }
    }
    Transform* lean = leanTransform();
    if (pursueTarget && lean) {
        lastVisibleTargetPosition = lean->position();
    } else if (Transform* t = targetTransform()) {
        lastVisibleTargetPosition = t->position() + t->up() * targetEyeHeight;
    }
    CanSeeTarget();
    if (targetVisible) {
        attackVisibleTarget(d, shot);
        return false;
    }
    return !huntPlayer && attackFinished && loseTarget();
}

/// Attack step 2: no target, or an NPC target whose AI is off (a hunter keeps its own).
bool AI::giveUpAttack() {
    bool targetAIOff = TargetAIComponent.assigned() && !(TargetAIComponent && TargetAIComponent->isActiveAndEnabled());
    if (target && !(targetAIOff && !huntPlayer)) return false;
    heardPlayer = heardTarget = damaged = false;
    TargetAIComponent = nullptr;
    timeout = 0.0f;
    return true;
}

void AI::tauntAndAlert() {
    if (Time::time() > lastTauntTime + tauntDelay && Random::value() < tauntChance && (alertTaunt || alertSnds.empty()) &&
        !tauntSnds.empty())
        shout(tauntSnds, tauntVol);
    if (!alertTaunt && !alertSnds.empty()) {
        shout(alertSnds, alertVol);
        alertTaunt = true;
    }
}

void AI::shout(const std::vector<std::string>& clips, float volume) {
    if (AudioSource* v = vocalFx.get()) {
        v->volume = volume;
        v->pitch = Random::range(0.94f, 1.0f);
        v->spatialBlend = 1.0f;
        v->clip = clips[static_cast<size_t>(Random::range(0, static_cast<int>(clips.size())))];
        v->PlayOneShot(v->clip);
    }
    lastTauntTime = Time::time();
}

/// The target is in sight: chase it from afar, turn towards it and stand within the shoot range, and
/// fire when it is within `shootAngle` of where the NPC faces.
void AI::attackVisibleTarget(float distance, RoutineId& shot) {
    timeout = Time::time() + kAlertSeconds;
    if (distance > shootRange) {
        if (!huntPlayer) SearchTarget();
    } else {
        if (!turning) {
            stopRoutine("RotateTowards");
            startRoutine(RotateTowards(lastVisibleTargetPosition, 20.0f, 2.0f, true), "RotateTowards");
        }
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        if (agent) agent->speed = 0.0f;
    }
    InitializeAnim();
    speedAmt = runSpeed;
    Vec3 e = transform().position() + transform().up() * eyeHeight;
    Vec3 v = lastVisibleTargetPosition - e;
    v.y = 0.0f;
    if (distance < shootRange && math::angle(v, transform().forward()) < shootAngle) {
        if (attackFinished) {
            shot = startRoutine(Shoot(), "Shoot");
        } else {
            speedAmt = 0.0f;
            SetSpeed(0.0f);
            stopAgent();
        }
    }
}

/// Out of sight: 6 s after it was last seen or heard the NPC gives up (true), until then it runs after it.
bool AI::loseTarget() {
    if (timeout <= Time::time()) {
        heardTarget = heardPlayer = alertTaunt = false;
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        stopAgent();
        target = nullptr;
        return true;
    }
    InitializeAnim();
    speedAmt = runSpeed;
    SetSpeed(runSpeed);
    SearchTarget();
    return false;
}

}  // namespace o17
