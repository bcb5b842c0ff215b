// SPDX-License-Identifier: MIT
// The scene queries of platform/physics.h over the physics system's world.
#include "platform/physics.h"

#include "engine/physics/physics_system.h"

namespace o17::Physics {

namespace {

// Answers the public physics queries from the physics world. The casts and overlaps first go
// through syncedWorld, so that bodies match their transforms, and then turn the world's hits into
// colliders and rigid bodies. Ignoring pairs and gravity go straight to the world.
PhysicsWorld& syncedWorld() {
    PhysicsSystem& physics = PhysicsSystem::get();
    physics.syncIfStale();
    return physics.world();
}

RaycastHit toRaycastHit(const WorldHit& w) {
    RaycastHit h;
    h.point = w.point;
    h.normal = w.normal;
    h.distance = w.distance;
    // The owner was stored as a Collider pointer by PhysicsSystem::addCollider, so it must be cast
    // back to exactly that type.
    h.collider = static_cast<Collider*>(w.owner);
    if (h.collider) {
        h.rigidbody = h.collider->attachedRigidbody();
        // A collider carried by a rigid body reports the body's transform, not its own.
        h.transform = h.rigidbody ? &h.rigidbody->transform() : &h.collider->transform();
    }
    return h;
}

}  // namespace

bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, unsigned layerMask) {
    WorldHit w;
    if (!syncedWorld().raycast(origin, direction, maxDistance, layerMask, &w)) return false;
    if (hit) *hit = toRaycastHit(w);
    return true;
}

std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask) {
    std::vector<WorldHit> hits;
    syncedWorld().raycastAll(origin, direction, maxDistance, layerMask, hits);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const WorldHit& w : hits) out.push_back(toRaycastHit(w));
    return out;
}

bool linecast(const Vec3& a, const Vec3& b, RaycastHit* hit, unsigned layerMask) {
    float length = math::distance(a, b);
    // Two equal points give no direction to cast along, so nothing is hit.
    if (length <= 0) return false;
    return raycast(a, b - a, hit, length, layerMask);
}

bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit, float maxDistance,
                unsigned layerMask) {
    WorldHit w;
    if (!syncedWorld().sphereCast(origin, radius, direction, maxDistance, layerMask, &w)) return false;
    if (hit) *hit = toRaycastHit(w);
    return true;
}

std::vector<Collider*> overlapSphere(const Vec3& center, float radius, unsigned layerMask) {
    std::vector<WorldHit> hits;
    syncedWorld().overlapSphere(center, radius, layerMask, hits);
    std::vector<Collider*> out;
    // Bodies made for rigid bodies without a collider have no owner and are left out.
    for (const WorldHit& w : hits)
        if (w.owner) out.push_back(static_cast<Collider*>(w.owner));
    return out;
}

void ignoreCollision(Collider* a, Collider* b, bool ignore) {
    // Needs both bodies to exist; for a collider that is switched off the request is dropped, not
    // kept for later.
    if (!a || !b || !a->body() || !b->body()) return;
    PhysicsSystem::get().world().ignore(a->body(), b->body(), ignore);
}

// Runs even when this frame was synced already, for objects moved since then.
void syncTransforms() { PhysicsSystem::get().sync(); }

Vec3 gravity() { return PhysicsSystem::get().world().gravity(); }
void setGravity(const Vec3& g) { PhysicsSystem::get().world().setGravity(g); }

}  // namespace o17::Physics
