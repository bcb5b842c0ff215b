// SPDX-License-Identifier: MIT
// Engine-internal: maps colliders, rigid bodies and character controllers onto the PhysicsWorld and
// runs it in the frame's fixed steps. Trigger entries found in a step are delivered after that
// step's every-physics-step hooks.
#pragma once

#include "engine/core/subsystem.h"
#include "engine/physics/physics_world.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace o17 {

/// Finds a named mesh for mesh colliders (set by whoever owns the mesh library); null when unknown.
using MeshLookup = std::function<std::shared_ptr<const TriangleMesh>(const std::string& name)>;

class PhysicsSystem : public Subsystem {
public:
    static PhysicsSystem& get();

    PhysicsWorld& world() { return world_; }

    // ---- components (called from their hooks) ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rigidbodyChanged(Rigidbody& rb, bool live);
    /// The body that carries a rigid body's motion (its first collider's, or one of its own).
    BodyId bodyOf(const Rigidbody& rb) const;
    /// Applies a rigid body's fields (mass, gravity, drag, kinematic) to its body now.
    void applySettings(Rigidbody& rb);

    /// Brings bodies to where their objects are now (once per frame before the first query, and in
    /// every step).
    void syncIfStale();
    void sync();

    /// Raised whenever a collider that never moves appears or goes (the navigation mesh watches it).
    uint64_t staticGeometryVersion() const { return staticVersion_; }
    /// Tells which colliders without a rigid body are still carried about (a navigation agent's
    /// hit boxes): they do not count as static geometry, so placing a soldier does not make the
    /// navigation gather the whole scene again.
    void setCarriedTest(std::function<bool(const Collider&)> carried) { carried_ = std::move(carried); }

    void setMeshLookup(MeshLookup lookup) { meshLookup_ = std::move(lookup); }
    std::shared_ptr<const TriangleMesh> findMesh(const std::string& name) const;

    // ---- Subsystem ----
    void fixedStep(float dt) override;
    void afterFixedStep() override;

private:
    /// Which collider class it is, told once, so a sync builds its shape without casts.
    enum class Form { Box, Sphere, Capsule, Character, Mesh, Other };
    struct Tracked {
        // What each sync reads first, together.
        Collider* collider = nullptr;
        Form form = Form::Other;
        int layer = 0;
        bool trigger = false;
        /// The object's world pose as last read, with the transform's world version it was read at
        /// and the collider's centre it was placed with: while neither changed it stands.
        uint64_t poseVersion = 0;
        Vec3 center{0};
        Vec4 shapeFields{0};  ///< what the shape was last built from, besides the scale
        Vec3 worldPosition{0};
        Quat worldRotation{1, 0, 0, 0};
        Vec3 scale{1};
        Rigidbody* rigidbody = nullptr;  ///< the rigid body that moves it, if any
        bool primary = false;            ///< carries the rigid body's simulation
        ShapeDesc shape;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Motion motion = Motion::Static;
        bool staticGeometry = false;  ///< counted in the static geometry version when it appeared
    };
    struct RigidState {
        BodyId shapeless;  ///< its own body while no collider carries it
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    struct PendingEnter {
        Handle<Collider> trigger, other;
    };

    Motion motionFor(const Tracked& t) const;
    bool isCarried(const Collider& c) const;
    static Form formOf(const Collider& c);
    static ShapeDesc shapeOf(const Tracked& t);
    /// The collider's own numbers its shape is built from: a box's size, a sphere's radius, a
    /// capsule's radius, height and axis (a mesh's triangles are looked at each time).
    static Vec4 shapeFieldsOf(const Tracked& t);
    /// Reads the object's world pose again when its transform or the collider's centre changed;
    /// false when it stands.
    static bool readPose(Tracked& t);
    void describe(Tracked& t, Vec3& position, Quat& rotation, ShapeDesc& shape) const;
    void syncCollider(Tracked& t);
    void syncRigidbody(Rigidbody& rb, RigidState& s);
    void writeBack();
    void refreshRigidbodyOf(Collider& c);
    void refreshHierarchy(GameObject& root);
    void linkIgnores(Tracked& t);
    Collider* primaryColliderOf(const Rigidbody& rb) const;
    void deliver(GameObject& receiver, Collider& other);

    PhysicsWorld world_;
    std::unordered_map<const Collider*, Tracked> tracked_;
    std::vector<Tracked*> order_;  ///< tracked colliders in the order they appeared
    std::unordered_map<const Rigidbody*, RigidState> rigidbodies_;
    std::vector<Rigidbody*> rigidOrder_;
    std::vector<PendingEnter> pending_;
    long syncedFrame_ = -1;
    uint64_t staticVersion_ = 0;
    MeshLookup meshLookup_;
    std::function<bool(const Collider&)> carried_;
};

}  // namespace o17
