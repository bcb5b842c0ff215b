// SPDX-License-Identifier: MIT
// Engine-internal: a Bullet world of bodies described with plain glm types. Components map onto it
// in PhysicsSystem; tests and benchmarks drive it directly.
#pragma once

#include "platform/physics.h"

#include <memory>
#include <vector>

class btCollisionWorld;

namespace o17 {

/// The shape of a body, in the body's own frame (already scaled).
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< box
    float radius = 0.5f;                 ///< sphere, capsule
    float height = 2.0f;                 ///< capsule, end to end
    int axis = 1;                        ///< capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;  ///< mesh (local, unscaled)
    Vec3 meshScale{1, 1, 1};

    static ShapeDesc box(const Vec3& halfExtents);
    static ShapeDesc sphere(float radius);
    static ShapeDesc capsule(float radius, float height, int axis = 1);
    static ShapeDesc triangles(std::shared_ptr<const TriangleMesh> mesh, const Vec3& scale = {1, 1, 1});
    bool operator==(const ShapeDesc& o) const;
};

/// How a body moves.
enum class Motion {
    Static,     ///< never moves by simulation; may be repositioned
    Kinematic,  ///< moved by its owner each step, pushes dynamic bodies
    Dynamic,    ///< simulated
};

struct BodyDesc {
    ShapeDesc shape;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    int layer = 0;
    bool trigger = false;
    Motion motion = Motion::Static;
    float mass = 1.0f;
    bool useGravity = true;
    /// A body without a shape (a rigid body with no collider): simulated, collides with nothing.
    bool shapeless = false;
    /// Whoever the body stands for (a Collider, a Rigidbody); queries hand it back.
    void* owner = nullptr;
};

/// A hit of a query on the world.
struct WorldHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    BodyId body;
    void* owner = nullptr;
};

/// A trigger body and the body that entered it, found in the last step.
struct TriggerEnter {
    BodyId trigger;
    BodyId other;
    void* triggerOwner = nullptr;
    void* otherOwner = nullptr;
};

class PhysicsWorld {
public:
    /// Rays and sweeps given an infinite length are cut to this many metres.
    static constexpr float kMaxQueryDistance = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId add(const BodyDesc& desc);
    void remove(BodyId id);
    bool contains(BodyId id) const;
    size_t bodyCount() const;
    /// Removes every body.
    void clear();

    void setPose(BodyId id, const Vec3& position, const Quat& rotation);
    Vec3 position(BodyId id) const;
    Quat rotation(BodyId id) const;
    void setShape(BodyId id, const ShapeDesc& shape);
    void setLayer(BodyId id, int layer);
    void setTrigger(BodyId id, bool trigger);
    void setMotion(BodyId id, Motion motion, float mass, bool useGravity);
    /// Bodies that may set off triggers besides the moving ones (the character mover).
    void setTriggerActivator(BodyId id, bool activates);
    Motion motion(BodyId id) const;

    Vec3 linearVelocity(BodyId id) const;
    void setLinearVelocity(BodyId id, const Vec3& v);
    Vec3 angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, const Vec3& w);
    /// Force in newtons at the centre, applied during the next step.
    void applyForce(BodyId id, const Vec3& force);
    void applyImpulse(BodyId id, const Vec3& impulse);
    /// Linear and angular drag applied each step as v *= max(0, 1 - drag * dt).
    void setDrag(BodyId id, float linear, float angular);

    void ignore(BodyId a, BodyId b, bool ignore);
    bool ignored(BodyId a, BodyId b) const;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    /// One simulation step of `dt` seconds, then the trigger entries it produced are collected.
    void step(float dt);
    /// Trigger entries found by the last step (cleared by the next step).
    const std::vector<TriggerEnter>& triggerEnters() const;

    /// Goes up with every change a query made for `self` could see: bodies added, removed, moved,
    /// reshaped or re-filtered, and steps in which a simulated body was awake. Moving `self` itself
    /// does not count (its own queries skip it), so an unchanged count means the same query gets the
    /// same answer.
    uint64_t changesSeenBy(BodyId self) const;

    // ---- queries (triggers never reported; bodies on layers outside the mask skipped) ----
    bool raycast(const Vec3& origin, const Vec3& dir, float maxDistance, unsigned mask, WorldHit* hit) const;
    void raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, unsigned mask,
                    std::vector<WorldHit>& hits) const;
    bool sphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, unsigned mask,
                    WorldHit* hit) const;
    /// Closest hit of a swept capsule (the mover's), ignoring `self`, its ignore list and triggers,
    /// and contacts the capsule is moving away from.
    bool sweepCapsule(BodyId self, float radius, float height, const Vec3& from, const Vec3& to,
                      WorldHit* hit) const;
    /// Deepest penetration of `self` with a solid body: the push that would separate them.
    bool penetration(BodyId self, Vec3* push) const;
    void overlapSphere(const Vec3& center, float radius, unsigned mask, std::vector<WorldHit>& out) const;
    /// World-space bounds of a body's shape.
    Bounds bounds(BodyId id) const;

    /// The Bullet world (benchmarks compare against its raw queries; changes made through it are
    /// not counted by `changesSeenBy`).
    btCollisionWorld* bulletWorld();

    struct Impl;  // the Bullet side, in the source file

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace o17
