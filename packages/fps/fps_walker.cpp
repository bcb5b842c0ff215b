// SPDX-License-Identifier: MIT
// Implements FpsWalker (platform/fps_player.h): the player's movement, jumps, stances, swimming and leaning.
#include "platform/fps_player.h"

#include "packages/fps/view_trace.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>

namespace o17 {

namespace {
/// Downward speed kept while standing, so the mover stays in touch with slopes and steps.
constexpr float kGroundStick = -2.0f;
/// Gap kept between a leaning eye and a wall beside it.
constexpr float kLeanWallGap = 0.25f;
/// Input below this counts as none.
constexpr float kDeadZone = 0.1f;
}  // namespace

// Starts the player standing: the capsule's centre lies at half its height, which puts its bottom
// at the object's position. The lean collider starts disabled, and updateLean switches it on.
void FpsWalker::onCreate() {
    if (CharacterController* c = body()) {
        capsule = c;
        c->height = standingHeight;
        c->center = Vec3(0, standingHeight * 0.5f, 0);
        // Without this the player's capsule could collide with the player's own lean collider.
        if (Collider* lean = leanCol.get()) Physics::ignoreCollision(c, lean);
    }
    if (Collider* lean = leanCol.get()) lean->setEnabled(false);
    midPos = standingEyeHeight;
    fallTopY_ = transform().position().y;
}

CharacterController* FpsWalker::body() const {
    if (CharacterController* c = capsule.get()) return c;
    return getComponent<CharacterController>();
}

// The order matters. Stance keys and the swimming test come first because move() takes its speed
// from them; stance and lean come last because updateLean needs the new position, grounded flag
// and eye height.
void FpsWalker::onUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const FpsPlayer* player = getComponent<FpsPlayer>();
    PlayerInput* in = getComponent<PlayerInput>();
    if (in) in->poll();
    if (player && player->dead) in = nullptr;  // the dead still fall, but take no orders
    readInput(in);
    if (in && in->crouchPress) ToggleCrouch();
    if (in && in->pronePress) ToggleProne();
    updateSwimming();
    move(in, dt);
    updateStance(dt);
    updateLean(in, dt);
}

void FpsWalker::readInput(const PlayerInput* in) {
    inputX = in ? in->moveX : 0.0f;
    inputY = in ? in->moveY : 0.0f;
}

// The first match wins: swimming overrides any stance, and a stance overrides sprinting.
float FpsWalker::moveSpeed() const {
    if (swimming) return swimSpeed;
    if (prone) return proneSpeed;
    if (crouched) return crouchSpeed;
    if (sprintActive) return sprintSpeed;
    return walkSpeed;
}

// Builds the wished velocity, lets the controller move, then corrects velocity and the ground flag
// by what the move really did. sprintActive is settled first because moveSpeed() reads it.
void FpsWalker::move(const PlayerInput* in, float dt) {
    const FpsPlayer* player = getComponent<FpsPlayer>();
    bool aiming = player && player->zoomed;
    sprintActive =
        in && in->sprintHold && inputY > kDeadZone && !crouched && !prone && !swimming && !aiming && !(in->fireHold);

    // Horizontal: the wished velocity in the player's frame, approached at the acceleration.
    Transform& tr = transform();
    // Flattened and normalized again, so a tilted transform does not shorten the walking
    // direction.
    Vec3 forward = math::normalized(Vec3(tr.forward().x, 0, tr.forward().z));
    Vec3 right = math::normalized(Vec3(tr.right().x, 0, tr.right().z));
    Vec3 wish = right * inputX + forward * inputY;
    // Only lengths above 1 are cut: full forward plus full right, about 1.41 long, becomes 1,
    // while a half-pushed stick keeps its half speed.
    if (math::length(wish) > 1.0f) wish = math::normalized(wish);
    float speed = moveSpeed() * (inputY < -kDeadZone ? backwardSpeedFactor : 1.0f);
    wish *= speed;
    float control = (grounded || swimming) ? acceleration : acceleration * airControl;
    // Each frame closes a share of the gap to the wish: an acceleration of 10 and a 0.02 s frame
    // close a fifth of it. In the air, airControl scales that share.
    Vec3 horizontal = math::lerp(Vec3(velocity.x, 0, velocity.z), wish, dt * control);

    // Vertical: stick to the ground, take off, fall, or swim.
    float vy = velocity.y;
    if (swimming) {
        // Jump takes precedence over crouch; with neither, the swimmer slowly sinks.
        float goal = (in && in->jumpHold) ? swimSpeed : (in && in->crouchPress ? -swimSpeed : -0.3f);
        vy = math::lerp(vy, goal, dt * 2.0f);
    } else if (grounded) {
        // Set afresh on every grounded frame, so gravity does not build up while standing.
        vy = kGroundStick;
        if (in && in->jumpPress) {
            if (crouched || prone) {
                // Jumping from a low stance only rises by one stance; taking off needs another
                // press once upright.
                StandUp();
            } else {
                vy = jumpSpeed;
                jumping = true;
            }
        }
    } else {
        vy += Physics::gravity().y * gravityMultiplier * dt;
    }
    velocity = Vec3(horizontal.x, vy, horizontal.z);

    float startY = tr.position().y;
    if (CharacterController* c = body()) {
        CollisionFlags flags = c->move(velocity * dt);
        // A rising player does not count as grounded, so the first frame of a jump is not ended by
        // the floor still touching the feet.
        grounded = (flags & CollisionBelow) != 0 && velocity.y <= 0.0f;
        if ((flags & CollisionAbove) && velocity.y > 0.0f) velocity.y = 0.0f;
        // Horizontal speed is taken back from the controller, so pushing against a wall does not
        // store up speed. The vertical part stays as computed here.
        Vec3 moved = c->velocity();
        velocity.x = moved.x;
        velocity.z = moved.z;
    } else {
        // Without a controller there is nothing to detect a floor, so the player moves only
        // horizontally and counts as grounded.
        tr.setPosition(tr.position() + Vec3(velocity.x, 0, velocity.z) * dt);
        grounded = true;
    }
    if (grounded && velocity.y < 0.0f) velocity.y = 0.0f;
    // Both input and real motion are required: someone pressing against a wall is not moving, and
    // so loses the sprint below.
    moving = (std::fabs(inputX) > kDeadZone || std::fabs(inputY) > kDeadZone) &&
             math::length(Vec3(velocity.x, 0, velocity.z)) > 0.2f;
    if (!moving) sprintActive = false;
    trackFall(startY);
}

// Measures a fall from the highest point since leaving the ground, not from the take-off: a jump
// from 0 up to 1.2 that lands at -3 counts as 4.2. Swimming clears the distance, so a fall that
// ends in swimming does no damage.
void FpsWalker::trackFall(float startY) {
    float y = transform().position().y;
    if (swimming) {
        fallingDistance = 0.0f;
        jumping = false;
        fallTopY_ = y;
    } else if (!grounded) {
        // The first airborne frame starts a new peak and includes the height before the move,
        // since y may already be lower.
        if (wasGrounded_) fallTopY_ = std::max(startY, y);
        fallTopY_ = std::max(fallTopY_, y);
        fallingDistance = std::max(0.0f, fallTopY_ - y);
    } else if (!wasGrounded_) {
        fallingDistance = std::max(0.0f, fallTopY_ - y);
        land();
    }
    // Swimming counts as ground here, so leaving the water into the air starts a fresh peak.
    wasGrounded_ = grounded || swimming;
}

void FpsWalker::land() {
    // Only the part beyond the threshold hurts: with a threshold of 5 and a multiplier of 10, a
    // fall of 7 costs 20. ApplyDamage also marks the damage as having no known source.
    if (fallingDistance > fallDamageThreshold)
        if (FpsPlayer* player = getComponent<FpsPlayer>())
            player->ApplyDamage((fallingDistance - fallDamageThreshold) * fallDamageMultiplier);
    fallingDistance = 0.0f;
    jumping = false;
    fallTopY_ = transform().position().y;
}

void FpsWalker::updateSwimming() {
    // The eye decides, not the feet, so wading is not swimming: with the water at 0 and the eye
    // 1.6 above the feet, swimming starts once the feet are below -1.6.
    bool under = transform().position().y + midPos < waterLevel;
    if (under && !swimming) {
        crouched = false;
        prone = false;
    }
    swimming = under;
}

float FpsWalker::targetHeight() const {
    if (prone) return proneHeight;
    if (crouched) return crouchHeight;
    return standingHeight;
}

float FpsWalker::targetEyeHeight() const {
    if (prone) return proneEyeHeight;
    if (crouched) return crouchEyeHeight;
    return standingEyeHeight;
}

// Moves capsule and eye towards the stance at the same rate, so a toggle takes effect gradually.
// The centre follows at half the height, which keeps the feet in place while the capsule shrinks
// or grows.
void FpsWalker::updateStance(float dt) {
    float step = stanceSpeed * dt;
    if (CharacterController* c = body()) {
        c->height = math::moveTowards(c->height, targetHeight(), step);
        c->center = Vec3(0, c->height * 0.5f, 0);
    }
    midPos = math::moveTowards(midPos, targetEyeHeight(), step);
}

bool FpsWalker::headRoomFor(float height) const {
    const CharacterController* c = body();
    if (!c) return true;
    float now = c->height;
    if (height <= now) return true;
    // A sphere a little narrower than the capsule, swept from the top of the capsule as it is now.
    float r = c->radius * 0.9f;
    // With a height of 1.0 and a radius of 0.4, the sphere has radius 0.36 and starts at 0.6, its
    // top just below the capsule's. The max keeps the sphere from starting below the feet when the
    // capsule is very low.
    Vec3 from = transform().position() + math::kUp * std::max(r, now - c->radius);
    RaycastHit hit;
    // The sweep covers the missing height plus a small margin: growing from 1.0 to 1.8 checks
    // 0.85.
    if (!Physics::sphereCast(from, r, math::kUp, &hit, height - now + 0.05f)) return true;
    return fps::isUnder(hit.collider->gameObject(), gameObject());
}

// Rises one stance per call, prone to crouched or crouched to standing, and only if there is head
// room. False means blocked or already upright. Only the flags change here; updateStance then
// grows the capsule.
bool FpsWalker::StandUp() {
    if (prone) {
        if (!headRoomFor(crouchHeight)) return false;
        prone = false;
        crouched = true;
        return true;
    }
    if (crouched) {
        if (!headRoomFor(standingHeight)) return false;
        crouched = false;
        return true;
    }
    return false;
}

void FpsWalker::ToggleCrouch() {
    if (swimming) return;
    if (crouched) {
        StandUp();
    } else if (prone) {
        // From prone, the crouch key leads up to a crouch.
        StandUp();
    } else {
        crouched = true;
    }
}

void FpsWalker::ToggleProne() {
    if (swimming) return;
    if (prone) {
        // Leaving prone ends in a crouch, so full height takes a second step with its own
        // head-room check. Going down needs no check.
        StandUp();
    } else {
        prone = true;
        crouched = false;
    }
}

void FpsWalker::updateLean(const PlayerInput* in, float dt) {
    bool canLean = in && !prone && !swimming && !sprintActive && grounded;
    // Right is 1, left is -1, and both keys together cancel to 0. When leaning is not allowed the
    // goal is 0, so the lean glides back instead of snapping.
    float goal = canLean ? (in->leanRightHold ? 1.0f : 0.0f) - (in->leanLeftHold ? 1.0f : 0.0f) : 0.0f;
    leanAmt = math::moveTowards(leanAmt, goal, leanSpeed * dt);

    // The eye does not go through a wall beside it.
    float shift = leanAmt * leanDistance;
    Transform& tr = transform();
    Vec3 eye = tr.position() + math::kUp * midPos;
    if (std::fabs(shift) > 0.0f) {
        Vec3 side = tr.right() * (shift > 0.0f ? 1.0f : -1.0f);
        RaycastHit hit;
        // The cast reaches past the shift by the wall gap. With a shift of 0.5 and a wall at 0.6,
        // the eye stops at 0.35; a wall nearer than 0.25 leaves no shift. leanAmt itself is not
        // reduced.
        if (fps::traceFirst(eye, side, std::fabs(shift) + kLeanWallGap, Physics::kDefaultRaycastLayers, gameObject(),
                            hit))
            shift = std::copysign(std::max(0.0f, hit.distance - kLeanWallGap), shift);
    }
    leanPos = shift;

    if (GameObject* lean = leanObj.get()) lean->transform().setPosition(eye + tr.right() * leanPos);
    if (Collider* col = leanCol.get()) {
        // Judged by leanAmt, not by the shortened shift, so the collider stays on even when a wall
        // holds the eye back.
        bool leaning = std::fabs(leanAmt) > 0.1f;
        if (col->enabled() != leaning) col->setEnabled(leaning);
    }
}

// Uses the same sum as the lean object's placement in updateLean, so the two agree after each
// update. FpsPlayer::viewOrigin falls back to this point when it has no camera object.
Vec3 FpsWalker::eyePosition() const {
    const Transform& tr = transform();
    return tr.position() + math::kUp * midPos + tr.right() * leanPos;
}

void FpsWalker::noteDrop() { dropTime = Time::time(); }

void FpsWalker::bind(TypeBuilder<FpsWalker>& t) {
    t.field("walkSpeed", &FpsWalker::walkSpeed)
        .field("sprintSpeed", &FpsWalker::sprintSpeed)
        .field("crouchSpeed", &FpsWalker::crouchSpeed)
        .field("proneSpeed", &FpsWalker::proneSpeed)
        .field("swimSpeed", &FpsWalker::swimSpeed)
        .field("backwardSpeedFactor", &FpsWalker::backwardSpeedFactor)
        .field("jumpSpeed", &FpsWalker::jumpSpeed)
        .field("gravityMultiplier", &FpsWalker::gravityMultiplier)
        .field("acceleration", &FpsWalker::acceleration)
        .field("airControl", &FpsWalker::airControl)
        .field("standingHeight", &FpsWalker::standingHeight)
        .field("crouchHeight", &FpsWalker::crouchHeight)
        .field("proneHeight", &FpsWalker::proneHeight)
        .field("standingEyeHeight", &FpsWalker::standingEyeHeight)
        .field("crouchEyeHeight", &FpsWalker::crouchEyeHeight)
        .field("proneEyeHeight", &FpsWalker::proneEyeHeight)
        .field("stanceSpeed", &FpsWalker::stanceSpeed)
        .field("fallDamageThreshold", &FpsWalker::fallDamageThreshold)
        .field("fallDamageMultiplier", &FpsWalker::fallDamageMultiplier)
        .field("waterLevel", &FpsWalker::waterLevel)
        .field("leanDistance", &FpsWalker::leanDistance)
        .field("leanSpeed", &FpsWalker::leanSpeed)
        .field("leanObj", &FpsWalker::leanObj)
        .field("leanCol", &FpsWalker::leanCol)
        .field("mainObj", &FpsWalker::mainObj)
        .field("capsule", &FpsWalker::capsule)
        .field("camDampTime", &FpsWalker::camDampTime)
        .state("grounded", &FpsWalker::grounded)
        .state("moving", &FpsWalker::moving)
        .state("sprintActive", &FpsWalker::sprintActive)
        .state("crouched", &FpsWalker::crouched)
        .state("prone", &FpsWalker::prone)
        .state("swimming", &FpsWalker::swimming)
        .state("jumping", &FpsWalker::jumping)
        .state("fallingDistance", &FpsWalker::fallingDistance)
        .state("inputX", &FpsWalker::inputX)
        .state("inputY", &FpsWalker::inputY)
        .state("leanAmt", &FpsWalker::leanAmt)
        .state("leanPos", &FpsWalker::leanPos)
        .state("midPos", &FpsWalker::midPos)
        .state("dropTime", &FpsWalker::dropTime)
        .state("velocity", &FpsWalker::velocity)
        .op("StandUp", &FpsWalker::StandUp)
        .op("ToggleCrouch", &FpsWalker::ToggleCrouch)
        .op("ToggleProne", &FpsWalker::ToggleProne);
}

}  // namespace o17
