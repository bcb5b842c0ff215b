// SPDX-License-Identifier: MIT
// Physics: colliders that follow their objects' transforms, rigid bodies, a character mover and the
// scene queries (ray casts, line casts, sphere casts). Bodies are simulated in the fixed steps of the
// frame (0.02 s of game time each); queries may be made at any time from the main thread.
//
// Bodies are brought to their objects' transforms in every physics step and before the first query
// of each frame; code that moves an object and queries again within the same frame calls
// `Physics::syncTransforms()` first (as tests do outside frames).
//
// Queries never report trigger colliders, and they do not see colliders that are disabled or sit on
// objects that are inactive in the hierarchy. A ray or sweep that starts inside a collider does not
// report that collider.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflection.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace o17 {

class Rigidbody;
struct MoveMemo;  // the engine's record of a character's last move

/// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  ///< half the size on each axis
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const;
};

/// Engine-owned identity of a collider's body; generational, so a stale id reads as gone.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const BodyId&) const = default;
};

/// Base of every collider. Shape fields are read when the collider is enabled and again in every
/// physics step, so changing them at run time takes effect by the next step.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};  ///< offset of the shape from the object's origin, in local space

    Collider();
    ~Collider() override;

    /// A disabled collider takes no part in collisions, triggers or queries.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// World-space box around the shape; an empty box at the object when the collider is not live.
    Bounds bounds() const;
    /// The rigid body that moves this collider (on this object or an ancestor), or null.
    Rigidbody* attachedRigidbody() const;

    /// The engine's body for this collider (empty while disabled or inactive).
    BodyId body() const { return body_; }

    void copyFrom(const Component& original) override;
    static void bind(TypeBuilder<Collider>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    BodyId body_;
    bool enabled_ = true;
};

class BoxCollider : public Collider {
public:
    using Base = Collider;
    Vec3 size{1, 1, 1};

    static void bind(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    using Base = Collider;
    float radius = 0.5f;

    static void bind(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    using Base = Collider;
    float radius = 0.5f;
    float height = 2.0f;  ///< end to end, including both caps
    int direction = 1;    ///< axis of the capsule: 0 x, 1 y, 2 z

    static void bind(TypeBuilder<CapsuleCollider>& t);
};

/// Triangles in local space: every three indices make one triangle.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

/// A static triangle mesh (level geometry). `mesh` names a procedural mesh ("cube", "plane",
/// "quad", "ramp"; others come from the mesh library) unless triangles were given in code.
class MeshCollider : public Collider {
public:
    using Base = Collider;
    std::string mesh;

    /// Uses these triangles (local space) instead of the named mesh. Bad indices are reported and
    /// the triangles that use them are dropped.
    void setTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
    /// The triangles the collider uses now (given in code, else the named mesh); may be empty.
    std::shared_ptr<const TriangleMesh> triangles() const;

    void copyFrom(const Component& original) override;
    static void bind(TypeBuilder<MeshCollider>& t);

private:
    std::shared_ptr<const TriangleMesh> given_;
};

/// How `Rigidbody::addForce` interprets its vector.
enum class ForceMode {
    Force,           ///< newtons, applied over the next step (depends on mass)
    Acceleration,    ///< m/s², applied over the next step (ignores mass)
    Impulse,         ///< N·s, at once (depends on mass)
    VelocityChange,  ///< m/s, at once (ignores mass)
};

/// Moves its object (and the colliders on it) by simulation. It may be added at run time to an
/// object that already has colliders.
class Rigidbody : public Component {
public:
    float mass = 1.0f;           ///< kg
    float drag = 0.0f;           ///< linear damping: each step velocity *= 1 - drag * dt
    float angularDrag = 0.05f;   ///< the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;    ///< moved by its transform only, pushes other bodies

    Rigidbody();
    ~Rigidbody() override;

    /// Linear velocity in m/s (world space).
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    static void bind(TypeBuilder<Rigidbody>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    Vec3 pendingVelocity_{0, 0, 0};  ///< velocity kept while no body carries it yet
    Vec3 pendingAngular_{0, 0, 0};
};

/// Which sides of the mover touched something during the last `move`.
enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

/// A capsule moved by code with collide-and-slide: it slides along walls, climbs steps up to
/// `stepOffset`, does not climb slopes steeper than `slopeLimit` and is grounded while standing on
/// a walkable surface. It is not pushed by the simulation; other bodies and queries see it.
class CharacterController : public Collider {
public:
    using Base = Collider;
    float radius = 0.5f;
    float height = 2.0f;      ///< end to end
    float stepOffset = 0.3f;  ///< metres
    float slopeLimit = 45.0f; ///< degrees from the horizontal
    float skinWidth = 0.02f;  ///< gap kept between the capsule and what it touches

    CharacterController();

    /// Moves by `delta` metres (world space), stopping at and sliding along what it meets.
    CollisionFlags move(const Vec3& delta);
    /// Moves by speed × frame time along the ground, ignoring `speed.y`, and falls with gravity
    /// when not grounded. True when grounded afterwards.
    bool simpleMove(const Vec3& speed);
    /// Touching walkable ground after the last move.
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    /// The displacement of the last move divided by its frame time (m/s).
    Vec3 velocity() const { return velocity_; }

    static void bind(TypeBuilder<CharacterController>& t);

private:
    CollisionFlags flags_ = CollisionNone;
    Vec3 velocity_{0, 0, 0};
    float fallSpeed_ = 0.0f;  ///< simpleMove's gravity state
    std::shared_ptr<MoveMemo> lastMove_;
};

/// A hit reported by a query.
struct RaycastHit {
    Vec3 point{0, 0, 0};   ///< world-space contact point
    Vec3 normal{0, 0, 0};  ///< surface normal at the point
    float distance = 0;    ///< from the origin along the direction (for sweeps: how far the shape went)
    Collider* collider = nullptr;
    Transform* transform = nullptr;  ///< the collider's transform (the rigid body's if it has one)
    Rigidbody* rigidbody = nullptr;
};

namespace Physics {

inline constexpr unsigned kAllLayers = 0xffffffffu;
/// The usual engine's default for queries: every layer but "Ignore Raycast" (2).
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);

/// Bit of `layer` (0..31) in a layer mask; 0 for a layer out of range.
unsigned layerBit(int layer);

/// Closest hit of the ray from `origin` along `direction` (need not be unit) within `maxDistance`
/// metres on the layers in `layerMask`. `hit` may be null. False when nothing is hit.
bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance = INFINITY,
             unsigned layerMask = kAllLayers);
/// Every collider the ray meets (one hit per collider), in the order the query reports them,
/// which is not sorted by distance.
std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITY,
                                   unsigned layerMask = kAllLayers);
/// Closest hit on the segment from `a` to `b`.
bool linecast(const Vec3& a, const Vec3& b, RaycastHit* hit = nullptr, unsigned layerMask = kAllLayers);
/// A sphere of `radius` swept from `origin` along `direction`; `hit->distance` is how far its centre
/// travelled before touching. Colliders the sphere overlaps at the start are not reported.
bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                float maxDistance = INFINITY, unsigned layerMask = kAllLayers);
/// Colliders whose shapes overlap the sphere (triggers excluded).
std::vector<Collider*> overlapSphere(const Vec3& center, float radius, unsigned layerMask = kAllLayers);
/// Stops (or restores) collisions, trigger entries and mover contacts between the two colliders.
void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
/// Brings every body to where its object is now.
void syncTransforms();
/// Gravity in m/s² (default (0, -9.81, 0)).
Vec3 gravity();
void setGravity(const Vec3& g);

}  // namespace Physics
}  // namespace o17
