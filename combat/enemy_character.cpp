// SPDX-License-Identifier: MIT
// The scripted enemy character's states and movement, for both enemy classes.
#include "combat/enemy_character.h"

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {
namespace {

// Drives a scripted character through one fixed pass per frame. The optional thinker draws a
// destination, `pickState` derives `state` from `behavior`, `runState` turns the body, fades clips
// and steers, and `move` applies the result. The steps hand each other `targetPosition`, `state`
// and `moveDirection`, which also last from frame to frame, so their order matters. `getHit` and
// `someOneFire` work outside that pass, the first by scheduling the removal and the second by
// setting a flag the thinker reads.
constexpr float kCrossFadeSeconds = 0.3f;
constexpr float kTurnRate = 5.0f;       ///< of the turn toward the destination, per second
constexpr float kFallAcceleration = -90.0f;
constexpr float kFleeSpeed = 4.0f;
constexpr float kGroundRaySlack = 0.1f;
constexpr int kWanderRange = 200;       ///< the thinker's destinations lie within ±200 on x and z
constexpr int kThinkFramesMin = 100;
constexpr int kThinkFramesEnd = 200;
const char* const kFireButton = "Fire1";
const char* const kHitMessage = "getHit";

/// Linear interpolation of rotations along the shorter way, renormalized; `t` clamped to [0, 1].
Quat lerpRotation(const Quat& from, Quat to, float t) {
    // `turn` passes 5 times the frame time, so a 0.25 s frame gives 1.25, which would overshoot
    // the wanted rotation without the clamp.
    t = math::clamp01(t);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

bool isLive(const ObjectRef& target) { return target.get() != nullptr; }

/// Walk (0) or idle (1), even odds.
int walkOrIdle() { return Random::range(0, 2); }

}  // namespace

template <class Self>
void EnemyCharacter<Self>::bind(TypeBuilder<Self>& t) {
    using E = EnemyCharacter<Self>;
    t.field("GravityMult", &E::GravityMult)
        .field("Slip", &E::Slip)
        .state("fallvelocity", &E::fallvelocity)
        .state("moveDirection", &E::moveDirection)
        .field("Myself", &E::Myself)
        .field("Speed", &E::Speed)
        .field("footstepSound", &E::footstepSound)
        .state("targetPosition", &E::targetPosition)
        .field("targetPosition1", &E::targetPosition1)
        .state("timethink", &E::timethink)
        .field("RunPose", &E::RunPose)
        .field("IdlePose", &E::IdlePose)
        .field("RunEscapedPose", &E::RunEscapedPose)
        .field("attackPos1", &E::attackPos1)
        .field("knockDown", &E::knockDown)
        .state("state", &E::state)
        .field("characterController", &E::characterController)
        .field("behavior", &E::behavior)
        .state("isEscaping", &E::isEscaping)
        .field("targetAttack", &E::targetAttack)
        .field("attackDist", &E::attackDist)
        .state("isAttacking", &E::isAttacking)
        .state("isAlive", &E::isAlive)
        .field("thinker", &E::thinker)
        .field("lifeTime", &E::lifeTime)
        .state("once", &E::once)
        .field("DistanceToGround", &E::DistanceToGround)
        .state("isGrounded", &E::isGrounded)
        .op("GroundChecking", &E::GroundChecking)
        .op("getHit", &E::getHit)
        .op("destroyAfterHit", &E::destroyAfterHit)
        .op("someOneFire", &E::someOneFire);
}

template <class Self>
void EnemyCharacter<Self>::onStart() {
    // Must come first, as `Myself` is dereferenced below without a check. With no model set, the
    // character's own object is taken to carry the clips.
    if (!Myself) Myself = gameObject();
    characterController = getComponent<CharacterController>();
    if (Animation* clips = Myself->getComponent<Animation>()) clips->PlayQueued(IdlePose);
}

template <class Self>
void EnemyCharacter<Self>::onUpdate() {
    if (!isAlive) return;
    if (thinker) think();
    pickState();
    isGrounded = GroundChecking();
    // Levelled after `pickState`, which may have just copied a target's full position, and before
    // the look rotation is computed, so that the character turns without tilting toward a higher
    // or lower target.
    targetPosition.y = transform().position().y;
    runState(lookAtLevelledTarget());
    move();
    // Never reset on landing: a landed character keeps a steady push down that the mover absorbs.
    if (!isGrounded) fallvelocity += GravityMult * kFallAcceleration * Time::deltaTime();
}

// Waits in frames, not seconds: after a draw of 100, the next 100 frames count down and the 101st
// draws again. The state chosen here lasts for an escaper until the next draw, while `pickState`
// redraws that of a `walkOrIdle` in the same frame.
template <class Self>
void EnemyCharacter<Self>::think() {
    if (timethink > 0) {
        timethink -= 1;
        return;
    }
    int x = Random::range(-kWanderRange, kWanderRange);
    int z = Random::range(-kWanderRange, kWanderRange);
    targetPosition = Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    timethink = Random::range(kThinkFramesMin, kThinkFramesEnd);
    if (behavior == Behavior::escaper) {
        state = isEscaping ? kFlee : walkOrIdle();
        Debug::log("Escaping");
    } else if (behavior == Behavior::walkOrIdle) {
        state = walkOrIdle();
    }
}

template <class Self>
void EnemyCharacter<Self>::pickState() {
    switch (behavior) {
        case Behavior::stationary: state = kIdle; break;
        case Behavior::walker: state = kWalk; break;
        case Behavior::walkOrIdle: state = walkOrIdle(); break;
        case Behavior::escaper:
            // Sets only the flag; `state` follows at the thinker's next draw. Nothing here clears
            // the flag, so later draws keep giving flee.
            if (Input::getButton(kFireButton)) isEscaping = true;
            break;
        case Behavior::attacker:
            state = kAttack;
            if (GameObject* target = targetAttack.get()) {
                targetPosition = target->transform().position();
                // Measured before `onUpdate` levels the destination, so height counts: with
                // `attackDist` 2, a target 1.5 away and 2 higher is 2.5 away and out of reach.
                // Once set, the flag is not cleared here, and the character stops steering after
                // its target.
                if (math::distance(targetPosition, transform().position()) <= attackDist) isAttacking = true;
            }
            break;
        case Behavior::staticBoxer:
        case Behavior::gettingHit:
            state = behavior == Behavior::staticBoxer ? kFightOnTheSpot : kKnockedDown;
            if (GameObject* target = targetAttack.get()) targetPosition = target->transform().position();
            break;
    }
}

template <class Self>
void EnemyCharacter<Self>::runState(const Quat& look) {
    switch (state) {
        case kWalk: walk(look); break;
        case kIdle: crossFade(IdlePose); break;  // the move direction stays: a walker drifts on
        case kFlee: flee(look); break;
        case kAttack: attack(look); break;
        case kKnockedDown: knockedDown(look); break;
        case kFightOnTheSpot:
            turn(look);
            crossFade(attackPos1);
            break;
        default: break;
    }
}

template <class Self>
void EnemyCharacter<Self>::walk(const Quat& look) {
    GameObject* target = targetPosition1.get();
    if (!target) return missing_.report(*this, "walk target (targetPosition1)");
    turn(look);
    // Set after the turn, so `look` still belongs to the earlier destination and the walk target
    // can affect the turn from the next frame on; `steer` below already heads for it.
    targetPosition = target->transform().position();
    crossFade(RunPose);
    steer();
}

template <class Self>
void EnemyCharacter<Self>::flee(const Quat& look) {
    Speed = kFleeSpeed;
    Debug::log("escaper");
    turn(look);
    crossFade(RunEscapedPose);
    steer();
}

template <class Self>
void EnemyCharacter<Self>::attack(const Quat& look) {
    GameObject* target = targetAttack.get();
    if (!target) return missing_.report(*this, "attack target (targetAttack)");
    turn(look);
    if (isAttacking) {
        crossFade(attackPos1);
        sendMessage(target, kHitMessage);
    } else {
        crossFade(RunPose);
        steer();
    }
}

template <class Self>
void EnemyCharacter<Self>::knockedDown(const Quat& look) {
    Debug::log("getting hit");
    if (isLive(targetAttack)) turn(look);
    crossFade(knockDown);
}

template <class Self>
void EnemyCharacter<Self>::move() {
    // Replaces the height that `steer` blended in. `Speed` scales the fall too: with `Speed` 4 and
    // `fallvelocity` -1.8, a 0.02 s frame asks for a move of 0.144 down.
    moveDirection.y = fallvelocity;
    CharacterController* mover = characterController.get();
    if (!mover) return missing_.report(*this, "character mover");
    mover->move(moveDirection * Speed * Time::deltaTime());
}

template <class Self>
void EnemyCharacter<Self>::turn(const Quat& look) {
    transform().setRotation(lerpRotation(transform().rotation(), look, kTurnRate * Time::deltaTime()));
}

template <class Self>
void EnemyCharacter<Self>::steer() {
    Vec3 wanted = math::normalized(targetPosition - transform().position());
    moveDirection = math::lerp(moveDirection, wanted, Slip * Time::deltaTime());
}

template <class Self>
void EnemyCharacter<Self>::crossFade(const std::string& clip) {
    if (GameObject* model = Myself.get())
        if (Animation* clips = model->getComponent<Animation>()) clips->CrossFade(clip, kCrossFadeSeconds);
}

template <class Self>
Quat EnemyCharacter<Self>::lookAtLevelledTarget() {
    Vec3 toTarget = targetPosition - transform().position();
    // A character standing on its destination has no direction to normalize, so it keeps its
    // rotation.
    if (math::length(toTarget) < 1e-6f) return transform().rotation();
    return math::lookRotation(math::normalized(toTarget));
}

template <class Self>
bool EnemyCharacter<Self>::GroundChecking() {
    Collider* body = getComponent<Collider>();
    if (!body) return false;
    if (CharacterController* mover = characterController.get(); mover && mover->isGrounded()) return true;
    // The ray starts at the collider's centre, so `DistanceToGround` has to reach from there to
    // the feet; the slack of 0.1 lets a small gap still count as ground.
    return Physics::raycast(body->bounds().center, -math::kUp, nullptr, DistanceToGround + kGroundRaySlack);
}

// An attacker in reach sends this message every frame; `once` lets the first call through, so the
// removal is scheduled a single time and later hits do not postpone it.
template <class Self>
void EnemyCharacter<Self>::getHit() {
    if (once) return;
    once = true;
    crossFade(knockDown);
    invoke("destroyAfterHit", lifeTime);
}

template <class Self>
void EnemyCharacter<Self>::destroyAfterHit() {
    destroy(gameObject());
}

template <class Self>
void EnemyCharacter<Self>::someOneFire() {
    isEscaping = true;
}

// As the member bodies are defined in this .cpp, a further enemy class needs its own instantiation
// here to link.
template class EnemyCharacter<Enemy>;
template class EnemyCharacter<Enemy1>;

}  // namespace o17
