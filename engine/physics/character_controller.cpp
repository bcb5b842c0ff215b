// SPDX-License-Identifier: MIT
// Implements CharacterController (platform/physics.h): a capsule moved by collide-and-slide.
#include "platform/physics.h"

#include "engine/physics/character_mover.h"
#include "engine/physics/physics_system.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>

namespace o17 {

// Moves a capsule by handing the scaled shape and the wanted displacement to a CharacterMover,
// then places the object where the capsule stopped. simpleMove builds such a displacement from a
// speed and its own falling speed and goes through move as well. The flags, the velocity and a
// memo of the last move stay in the controller between calls.
CharacterController::CharacterController() { center = Vec3(0, 1, 0); }

CollisionFlags CharacterController::move(const Vec3& delta) {
    // A controller that is switched off (or on an inactive object) does not move.
    if (!body()) return CollisionNone;
    PhysicsSystem& physics = PhysicsSystem::get();
    physics.syncIfStale();
    Transform& tr = transform();
    Vec3 scale = tr.lossyScale();
    // From the object's origin to the capsule's centre; added before the move and taken off after
    // it. Centre (0,1,0) at scale 2 without rotation gives (0,2,0).
    Vec3 offset = tr.rotation() * (center * scale);
    MoverShape shape;
    shape.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    shape.height = height * std::fabs(scale.y);
    shape.stepOffset = stepOffset;
    shape.slopeLimit = slopeLimit;
    shape.skinWidth = skinWidth;
    CharacterMover mover(physics.world(), body(), shape);
    if (!lastMove_) lastMove_ = std::make_shared<MoveMemo>();
    Vec3 before = tr.position();
    MoveResult r = mover.move(before + offset, delta, lastMove_.get());
    tr.setPosition(r.center - offset);
    float dt = Time::deltaTime();
    // Measured from the distance really covered, so a blocked move reads as slow.
    velocity_ = dt > 0 ? (tr.position() - before) / dt : Vec3(0);
    flags_ = r.flags;
    return flags_;
}

bool CharacterController::simpleMove(const Vec3& speed) {
    float dt = Time::deltaTime();
    // Reset before gravity is added, so standing still does not build up speed, yet the move still
    // presses down a little.
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::gravity().y * dt;
    move(Vec3(speed.x, fallSpeed_, speed.z) * dt);
    return isGrounded();
}

void CharacterController::bind(TypeBuilder<CharacterController>& t) {
    t.field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace o17
