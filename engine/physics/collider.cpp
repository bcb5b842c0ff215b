// SPDX-License-Identifier: MIT
// Implements Collider (platform/physics.h): the fields and the body every collider shares.
#include "platform/physics.h"

#include "engine/physics/physics_system.h"

namespace o17 {

// Keeps a collider's body in the physics system in line with its enabled flag and its object's
// state. Enabling adds it to the system, disabling removes it, and the bounds come from the synced
// world.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::onEnable() {
    if (enabled_) PhysicsSystem::get().addCollider(*this);
}

void Collider::onDisable() { PhysicsSystem::get().removeCollider(*this); }

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) {
        // Removed whatever the object's state; switching on an inactive object changes only the
        // flag, which onEnable reads later.
        PhysicsSystem::get().removeCollider(*this);
    } else if (alive() && gameObject() && gameObject()->activeInHierarchy()) {
        PhysicsSystem::get().addCollider(*this);
    }
}

Bounds Collider::bounds() const {
    // Without a body the box has no size and sits at the object, or at the origin without one.
    if (!body_) return Bounds{gameObject() ? transform().position() : Vec3(0), Vec3(0)};
    PhysicsSystem& physics = PhysicsSystem::get();
    physics.syncIfStale();
    return physics.world().bounds(body_);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->getComponentInParent<Rigidbody>() : nullptr; }

void Collider::copyFrom(const Component& original) {
    if (auto* c = dynamic_cast<const Collider*>(&original)) enabled_ = c->enabled_;
}

void Collider::bind(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

}  // namespace o17
