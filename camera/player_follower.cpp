// SPDX-License-Identifier: MIT
// The companion that walks after the player.
#include "camera/player_follower.h"

#include "platform/log.h"
#include "platform/math.h"
#include "platform/time.h"
#include "platform/value.h"

namespace o17 {

namespace {

/// Nearer than this the follower does not walk.
constexpr float kStopDistance = 3.0f;
/// Within this, a follower that is not walking stops for good.
constexpr float kNearDistance = 5.0f;
/// Turn rate: share of the way to facing the player per second.
constexpr float kTurnRate = 10.0f;
/// Length of the local forward direction the walk is made from (times `maxForwardSpeed`).
constexpr float kForwardLength = 10.0f;

}  // namespace

void PlayerFollower::onStart() {
    controller = getComponent<CharacterController>();
    if (Animation* clips = getComponent<Animation>()) {
        clips->clip = Idle;
        clips->wrapMode = WrapMode::Loop;
        clips->Play();
    }
}

void PlayerFollower::onFixedUpdate() {
    const GameObject* player = targetPlayer.get();
    if (!player) return;
    Vec3 target = player->transform().position();
    float d = math::distance(target, transform().position());
    Debug::log("Distance: " + Value(d).toString());
    if (d <= static_cast<float>(followRange) && d > kStopDistance && !isNear) {
        followStep(target, Time::deltaTime());
        showClip(Walk);
    } else if (d <= kNearDistance) {
        isNear = true;
        showClip(Idle);
    }
}

void PlayerFollower::followStep(const Vec3& target, float dt) {
    turnTowards(target, dt);
    Debug::log("InSide Outer IF");
    CharacterController* mover = controller.get();
    if (mover && mover->isGrounded()) {
        Debug::log("Inside Inner IF");
        moveDirection = transform().transformDirection({0.0f, 0.0f, kForwardLength}) * maxForwardSpeed;
    }
    // In the air the follower keeps its last horizontal movement and falls.
    moveDirection.y -= gravity * dt;
    if (mover) mover->move(moveDirection * dt);
}

void PlayerFollower::turnTowards(const Vec3& target, float dt) {
    Vec3 toward = target - transform().position();
    toward.y = 0.0f;
    if (math::length(toward) <= 0.0f) return;
    transform().setRotation(math::slerp(transform().rotation(), math::lookRotation(toward), dt * kTurnRate));
}

void PlayerFollower::showClip(const std::string& clip) {
    Animation* clips = getComponent<Animation>();
    if (!clips) return;
    clips->clip = clip;
    clips->wrapMode = WrapMode::Once;
    clips->Play();
}

void PlayerFollower::bind(TypeBuilder<PlayerFollower>& t) {
    t.field("controller", &PlayerFollower::controller)
        .state("moveDirection", &PlayerFollower::moveDirection)
        .field("maxForwardSpeed", &PlayerFollower::maxForwardSpeed)
        .field("gravity", &PlayerFollower::gravity)
        .field("Idle", &PlayerFollower::Idle)
        .field("Walk", &PlayerFollower::Walk)
        .field("targetPlayer", &PlayerFollower::targetPlayer)
        .field("followRange", &PlayerFollower::followRange)
        .state("isNear", &PlayerFollower::isNear);
}

}  // namespace o17
