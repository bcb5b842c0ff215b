// SPDX-License-Identifier: MIT
// Implements the registration of the physics component types and of the physics system in the frame.
#include "engine/physics/register.h"

#include "engine/physics/physics_system.h"
#include "platform/physics.h"
#include "platform/reflection.h"

namespace o17 {

void registerPhysicsTypes() {
    Registry& r = Registry::get();
    r.add<Collider>("Collider");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<CharacterController>("CharacterController");
    r.add<Rigidbody>("Rigidbody");
    addSubsystem(&PhysicsSystem::get());
}

}  // namespace o17
