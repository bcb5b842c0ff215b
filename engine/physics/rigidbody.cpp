// SPDX-License-Identifier: MIT
// Implements Rigidbody (platform/physics.h): an object moved by the simulation.
#include "platform/physics.h"

#include "engine/physics/physics_system.h"

namespace o17 {

// Forwards a rigid body's velocities and forces to the body that PhysicsSystem keeps for it in the
// physics world. Each call looks that body up afresh, and while there is none, velocities are held
// in the pending members instead.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() { PhysicsSystem::get().rigidbodyChanged(*this, true); }
void Rigidbody::onDisable() { PhysicsSystem::get().rigidbodyChanged(*this, false); }

Vec3 Rigidbody::velocity() const {
    PhysicsSystem& physics = PhysicsSystem::get();
    BodyId body = physics.bodyOf(*this);
    return body ? physics.world().linearVelocity(body) : pendingVelocity_;
}

// The pending copy is written even when a body exists, but velocity() reads it only while there is
// none.
void Rigidbody::setVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    PhysicsSystem& physics = PhysicsSystem::get();
    if (BodyId body = physics.bodyOf(*this)) physics.world().setLinearVelocity(body, v);
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsSystem& physics = PhysicsSystem::get();
    BodyId body = physics.bodyOf(*this);
    return body ? physics.world().angularVelocity(body) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    pendingAngular_ = w;
    PhysicsSystem& physics = PhysicsSystem::get();
    if (BodyId body = physics.bodyOf(*this)) physics.world().setAngularVelocity(body, w);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    PhysicsSystem& physics = PhysicsSystem::get();
    physics.applySettings(*this);  // the mass set since the last step counts
    BodyId body = physics.bodyOf(*this);
    if (!body) {
        // Not simulated yet: only the immediate modes can take effect, on the kept velocity.
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        // Dividing by the mass turns an impulse into a speed change: 10 along x at mass 2 adds 5.
        // The check keeps a zero mass from dividing.
        if (mode == ForceMode::Impulse && mass > 0) pendingVelocity_ += force / mass;
        return;
    }
    PhysicsWorld& world = physics.world();
    switch (mode) {
        case ForceMode::Force: world.applyForce(body, force); break;
        // The world takes newtons, so the acceleration is scaled by the mass, which the step
        // divides out again.
        case ForceMode::Acceleration: world.applyForce(body, force * mass); break;
        case ForceMode::Impulse: world.applyImpulse(body, force); break;
        // With mass 2, a change of 3 becomes an impulse of 6, which moves the velocity by 3. This
        // cancels only if the body already has the current mass, hence applySettings first.
        case ForceMode::VelocityChange: world.applyImpulse(body, force * mass); break;
    }
}

void Rigidbody::bind(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .op("setVelocity", &Rigidbody::setVelocity);
}

}  // namespace o17
