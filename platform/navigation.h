// SPDX-License-Identifier: MIT
// Navigation: agents that walk their objects over the scene's navigation mesh.
//
// The mesh is baked when a scene loads, from the static colliders (no rigid body, no character
// controller, not triggers) on the walkable layers of the scene's `NavMeshSettings` (defaults when
// the scene has none). Colliders under a navigation agent are not part of it. When static
// colliders appear later (a level's content switched on), the mesh is baked again the next time
// agents need it. Baked meshes are kept on disk under a hash of their input and reloaded from there.
//
// Agents move in the frame's physics steps: each step the agent's object is placed where the
// agent walked to and turned towards where it is going.
#pragma once

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

/// A navigation agent. It is placed on the mesh when it is enabled (and after every rebake); an
/// agent whose object is too far from the mesh is not on it and does not move.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            ///< m/s
    float acceleration = 8.0f;     ///< m/s²
    float angularSpeed = 120.0f;   ///< degrees per second the object turns towards its heading
    float stoppingDistance = 0.0f; ///< stops this far from the destination
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;       ///< kept for scenes: agents always slow down just before the end
    bool updateRotation = true;    ///< turns the object towards where it is going
    /// Its owner is in a fight: it avoids the others every step at any distance from the view (at
    /// full quality near it, at low quality farther out, as every agent there).
    bool fullAvoidance = false;

    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Placed on the navigation mesh (false when off it, when no mesh exists, or while disabled).
    bool isOnNavMesh() const;
    /// Asks for a path to the mesh point nearest `target`; false when the agent is not on the mesh
    /// or no mesh is near the target. The path is ready after the next physics step.
    bool setDestination(const Vec3& target);
    /// The mesh point the agent is heading for (its position when it has no destination).
    Vec3 destination() const;
    /// Stops moving along the path (slowing down by `acceleration`); the path is kept.
    void stop();
    /// Moves along the path again.
    void resume();
    bool isStopped() const { return stopped_; }
    /// A path to the destination has been found (it stays after arrival, until a new destination).
    bool hasPath() const;
    /// A path has been asked for and is not ready yet.
    bool pathPending() const;
    /// Metres left along the path (0 without a path).
    float remainingDistance() const;
    /// The way ahead along the path: its next corners, the last one the destination when it is that
    /// near (none without a path). For drawing the path.
    std::vector<Vec3> pathCorners() const;
    /// Moves the agent to the mesh point nearest `position` at once, dropping its path; false when
    /// no mesh is near.
    bool warp(const Vec3& position);
    /// Forgets the destination and the path.
    void resetPath();
    /// Current velocity in m/s.
    Vec3 velocity() const;

    static void bind(TypeBuilder<NavMeshAgent>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavSystem;
    int crowdId_ = -1;
    bool stopped_ = false;
    bool wantsPath_ = false;  ///< a destination is set
    Vec3 destination_{0, 0, 0};
    Vec3 requested_{0, 0, 0};  ///< the point last asked for (before snapping to the mesh)
    Vec3 placedAt_{0, 0, 0};   ///< where the agent last put its object
};

/// Bake settings of a scene, on any one scene object.
class NavMeshSettings : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   ///< highest step walked up
    float agentSlope = 45.0f;  ///< steepest walkable slope, degrees
    float cellSize = 0.3f;     ///< horizontal resolution of the bake
    unsigned walkableLayers = Physics::kAllLayers;
    // Avoidance level of detail: moving agents steer round each other at full quality within
    // `avoidanceFullDistance` metres of the main camera and at low quality farther out (every step
    // while they fight, every other step otherwise); agents going nowhere only keep apart
    // (separation, no avoidance).
    static constexpr float kAvoidanceFullDistance = 40.0f;
    float avoidanceFullDistance = kAvoidanceFullDistance;

    static void bind(TypeBuilder<NavMeshSettings>& t);
};

namespace NavMesh {
/// The mesh point nearest `position` within `maxDistance` metres.
bool samplePosition(const Vec3& position, Vec3* out, float maxDistance);
/// A mesh exists for the current scene (it may be empty when nothing is walkable).
bool baked();
/// Length of the shortest walk between two points (snapped to the mesh); false without a path.
bool pathLength(const Vec3& from, const Vec3& to, float* length);
/// The corners of the shortest walk between two points (snapped to the mesh), start and end
/// included; false without a path.
bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners);
}  // namespace NavMesh

}  // namespace o17
