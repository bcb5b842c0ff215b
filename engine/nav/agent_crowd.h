// SPDX-License-Identifier: MIT
// Engine-internal: navigation agents moving together on a baked mesh (a Detour crowd), addressed
// by small integer ids.
#pragma once

#include "engine/nav/baked_nav_mesh.h"

#include <memory>

class dtCrowd;

namespace o17 {

/// How carefully an agent steers round the others: the obstacle avoidance samples many velocities
/// (full), a few (low) or none at all (the agents then only keep apart by separation).
enum class AvoidanceQuality { Full, Low, None };

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;       ///< m/s
    float acceleration = 8.0f;   ///< m/s²
    AvoidanceQuality avoidance = AvoidanceQuality::Full;
    /// Neighbours are looked for as far as the agent runs in this time, plus the contact distance.
    float lookAheadSeconds = 1.0f;
    /// Looks this step for a straighter way along its path (a ray along the mesh).
    bool shortensPath = true;

    bool operator==(const CrowdAgentParams&) const = default;
};

enum class CrowdPath { None, Pending, Valid, Failed };

class AgentCrowd {
public:
    static constexpr int kMaxAgents = 4096;

    /// The mesh must outlive the crowd. `maxAgentRadius` sizes Detour's neighbour grid (cells of
    /// three times it) and how far an agent that lost the mesh looks for it again.
    explicit AgentCrowd(const BakedNavMesh& mesh, float maxAgentRadius = 1.0f);
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    /// Places an agent at the mesh point nearest `position` within `reach` (half extents); -1 when
    /// no mesh is that near or the crowd is full.
    int add(const Vec3& position, const Vec3& reach, const CrowdAgentParams& params);
    void remove(int id);
    void setParams(int id, const CrowdAgentParams& params);
    /// Asks for a path to the mesh point nearest `target` within `reach`; false when there is none.
    bool setTarget(int id, const Vec3& target, const Vec3& reach, Vec3* snapped = nullptr);
    void clearTarget(int id);

    /// Moves every agent by `dt` seconds.
    void update(float dt);

    Vec3 position(int id) const;
    Vec3 velocity(int id) const;
    CrowdPath path(int id) const;
    /// Distance left along the path to the target (0 without a path).
    float remainingDistance(int id) const;
    /// The next corners of the path (a few; none without a path).
    std::vector<Vec3> corners(int id) const;
    /// Straight-line distance to the target when the next corners already reach it, else -1.
    float nearEndDistance(int id) const;
    int activeCount() const;

private:
    const BakedNavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
};

}  // namespace o17
