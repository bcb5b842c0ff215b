// SPDX-License-Identifier: MIT
// Engine-internal: the scene's navigation mesh and the agents on it. Bakes when a scene loads
// (and again when static geometry appeared since), moves the agents in the physics steps.
#pragma once

#include "engine/core/subsystem.h"
#include "engine/nav/agent_crowd.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_cache.h"
#include "platform/navigation.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace o17 {

/// How the current mesh came to be (for logs and benchmarks).
struct NavBakeStats {
    double milliseconds = 0;
    bool fromCache = false;
    int polygons = 0;
    size_t triangles = 0;
};

class NavSystem : public Subsystem {
public:
    static NavSystem& get();

    // ---- agents (called from NavMeshAgent) ----
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    bool isOnNavMesh(const NavMeshAgent& a);
    bool setDestination(NavMeshAgent& a, const Vec3& target);
    bool warp(NavMeshAgent& a, const Vec3& position);
    void resetPath(NavMeshAgent& a);
    bool hasPath(const NavMeshAgent& a) const;
    bool pathPending(const NavMeshAgent& a) const;
    float remainingDistance(const NavMeshAgent& a) const;
    std::vector<Vec3> pathCorners(const NavMeshAgent& a) const;
    Vec3 velocity(const NavMeshAgent& a) const;

    // ---- the mesh ----
    /// Bakes again if static colliders changed since the last bake; true when a mesh exists.
    bool ensureFresh();
    /// Gathers the scene's geometry and bakes (or loads from the cache) unless it is unchanged.
    void rebuild();
    const BakedNavMesh* mesh() const { return mesh_ && !mesh_->empty() ? mesh_.get() : nullptr; }
    const NavBakeStats& lastBake() const { return stats_; }
    void setCacheDirectory(const std::string& dir) { cache_ = NavMeshCache(dir); }
    /// Drops the mesh and every agent's place on it (tests, scene teardown).
    void clear();
    /// The level's ground (a terrain) spans [min, max] across x and z; while any is set, the bake
    /// covers only these, else the largest area a level may have.
    void setLevelArea(const void* owner, const Vec2& min, const Vec2& max);
    void dropLevelArea(const void* owner);

    // ---- Subsystem ----
    void fixedStep(float dt) override;
    void sceneLoaded(const std::string& name) override;

private:
    NavSystem();
    NavBakeSettings settingsOf(const NavMeshSettings* s) const;
    void bakeAreaInto(NavBakeSettings& b) const;
    NavGeometry gather(unsigned walkableLayers) const;
    bool place(NavMeshAgent& a);
    bool placeInCrowd(NavMeshAgent& a);
    void leaveCrowd(NavMeshAgent& a);
    void requestPath(NavMeshAgent& a);
    CrowdAgentParams paramsFor(const NavMeshAgent& a) const;
    AvoidanceQuality avoidanceFor(const NavMeshAgent& a) const;
    /// Beyond the avoidance distance from the main camera (never without a camera).
    bool farFromView(const NavMeshAgent& a) const;
    Vec3 placementReach(const NavMeshAgent& a) const;
    void followTransform(NavMeshAgent& a);
    void moveObject(NavMeshAgent& a, float dt);

    std::unique_ptr<BakedNavMesh> mesh_;
    std::unique_ptr<AgentCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::unordered_map<const NavMeshAgent*, CrowdAgentParams> sentParams_;
    // The avoidance level of detail: the scene's distance and the main camera's place this step.
    float avoidanceFullDistance_ = NavMeshSettings::kAvoidanceFullDistance;
    Vec3 viewPoint_{0, 0, 0};
    bool hasViewPoint_ = false;
    uint64_t steps_ = 0;  ///< crowd steps so far: far agents out of a fight steer round others every other one
    NavMeshCache cache_;
    NavBakeStats stats_;
    std::unordered_map<const void*, std::pair<Vec2, Vec2>> levelAreas_;
    uint64_t meshHash_ = 0;
    bool built_ = false;
    uint64_t seenStaticVersion_ = ~0ull;
    long regatheredFrame_ = -1;
    float cellSize_ = 0.3f;
};

}  // namespace o17
