// SPDX-License-Identifier: MIT
// Implements the agent crowd: navigation agents moving together on a baked mesh (a Detour crowd).
#include "engine/nav/agent_crowd.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace o17 {

namespace {

// Wraps a dtCrowd that walks agents over one BakedNavMesh. add() and setTarget() snap a point to
// the mesh with nearest() before handing it to Detour; update() then works on the paths and moves
// the agents, and the getters read the resulting dtCrowdAgent. When the mesh is empty or the crowd
// fails to initialise, crowd_ is null and the methods fall back to a plain result such as -1,
// false or zero. Ids are slots in Detour's pool, so use one only between its add() and its
// remove().
constexpr int kMaxStraightPath = 256;
/// Detour's obstacle-avoidance parameter slots: full keeps the crowd's own settings (7 divisions,
/// 2 rings, depth 5: 75 velocities); low samples far fewer (5 directions on one ring, once: 6).
constexpr unsigned char kFullAvoidanceSlot = 3;
constexpr unsigned char kLowAvoidanceSlot = 1;

dtCrowdAgentParams toDetour(const CrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.05f);
    d.height = std::max(p.height, 0.1f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.maxSpeed, 0.0f);
    // A range that follows the agent's size and speed keeps the neighbour search bounded by how
    // densely agents stand, where a fixed multiple of the radius looked at a wide ring of agents
    // it would never meet.
    const float lookAhead = d.maxSpeed * std::max(p.lookAheadSeconds, 0.0f);
    // With the default parameters this is max(0.5 * 4, 0.5 * 2 + 3.5 * 1) = 4.5 m; an agent
    // limited to 0.5 m/s gets the floor of 2 m.
    d.collisionQueryRange = std::max(d.radius * 4.0f, d.radius * 2.0f + lookAhead);
    d.pathOptimizationRange = d.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (p.shortensPath) d.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // Without this flag Detour skips the velocity sampling, so the slot chosen below has no effect
    // for None.
    if (p.avoidance != AvoidanceQuality::None) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    d.obstacleAvoidanceType = p.avoidance == AvoidanceQuality::Low ? kLowAvoidanceSlot : kFullAvoidanceSlot;
    d.queryFilterType = 0;
    return d;
}

Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

AgentCrowd::AgentCrowd(const BakedNavMesh& mesh, float maxAgentRadius) : mesh_(mesh), crowd_(dtAllocCrowd()) {
    if (!mesh_.mesh() || !crowd_->init(kMaxAgents, maxAgentRadius, mesh_.mesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // init() has filled the slots with Detour's defaults, so this has to follow it. Starting from
    // a copy of the full slot leaves the two differing in their sampling pattern alone.
    dtObstacleAvoidanceParams low = *crowd_->getObstacleAvoidanceParams(kFullAvoidanceSlot);
    low.adaptiveDivs = 5;
    low.adaptiveRings = 1;
    low.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(kLowAvoidanceSlot, &low);
}

AgentCrowd::~AgentCrowd() { dtFreeCrowd(crowd_); }

int AgentCrowd::add(const Vec3& position, const Vec3& reach, const CrowdAgentParams& params) {
    Vec3 onMesh;
    if (!crowd_ || !mesh_.nearest(position, reach, &onMesh)) return -1;
    dtCrowdAgentParams p = toDetour(params);
    return crowd_->addAgent(&onMesh.x, &p);
}

void AgentCrowd::remove(int id) {
    if (crowd_ && id >= 0) crowd_->removeAgent(id);
}

void AgentCrowd::setParams(int id, const CrowdAgentParams& params) {
    if (!crowd_ || id < 0) return;
    dtCrowdAgentParams p = toDetour(params);
    crowd_->updateAgentParameters(id, &p);
}

// Only files the request: the path is worked out in later update() calls, and path() reads Pending
// until then. `snapped` is written on success alone.
bool AgentCrowd::setTarget(int id, const Vec3& target, const Vec3& reach, Vec3* snapped) {
    if (!crowd_ || id < 0) return false;
    Vec3 onMesh;
    uint64_t poly = 0;
    if (!mesh_.nearest(target, reach, &onMesh, &poly)) return false;
    if (!crowd_->requestMoveTarget(id, static_cast<dtPolyRef>(poly), &onMesh.x)) return false;
    if (snapped) *snapped = onMesh;
    return true;
}

void AgentCrowd::clearTarget(int id) {
    if (crowd_ && id >= 0) crowd_->resetMoveTarget(id);
}

void AgentCrowd::update(float dt) {
    if (crowd_ && dt > 0) crowd_->update(dt, nullptr);
}

Vec3 AgentCrowd::position(int id) const {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    return a ? vec(a->npos) : Vec3(0);
}

Vec3 AgentCrowd::velocity(int id) const {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    return a ? vec(a->vel) : Vec3(0);
}

CrowdPath AgentCrowd::path(int id) const {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    if (!a) return CrowdPath::None;
    switch (a->targetState) {
        case DT_CROWDAGENT_TARGET_VALID: return CrowdPath::Valid;
        case DT_CROWDAGENT_TARGET_FAILED: return CrowdPath::Failed;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return CrowdPath::Pending;
        default: return CrowdPath::None;
    }
}

float AgentCrowd::nearEndDistance(int id) const {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID) return -1;
    // With a valid path and no corner left to steer at, the direct line to the target is all that
    // remains.
    if (a->ncorners == 0) return glm::distance(vec(a->npos), vec(a->targetPos));
    // Detour keeps just the next few corners; unless the last one carries the end flag, their sum
    // would stop short of the target.
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
    // From (0,0,0) over the corners (3,0,0) and (3,0,4) this adds 3 + 4 = 7.
    float d = 0;
    Vec3 from = vec(a->npos);
    for (int i = 0; i < a->ncorners; ++i) {
        Vec3 c = vec(&a->cornerVerts[3 * i]);
        d += glm::distance(from, c);
        from = c;
    }
    return d;
}

std::vector<Vec3> AgentCrowd::corners(int id) const {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    std::vector<Vec3> out;
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID) return out;
    for (int i = 0; i < a->ncorners; ++i) out.push_back(vec(&a->cornerVerts[3 * i]));
    return out;
}

float AgentCrowd::remainingDistance(int id) const {
    const dtCrowdAgent* a = crowd_ && id >= 0 ? crowd_->getAgent(id) : nullptr;
    // A path that is still pending also gives 0, so ask path() before taking 0 as arrival.
    if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    float near = nearEndDistance(id);
    if (near >= 0) return near;
    // The corners do not reach the end yet: walk the whole corridor.
    float straight[kMaxStraightPath * 3];
    int count = 0;
    const dtPathCorridor& c = a->corridor;
    mesh_.query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), straight, nullptr,
                                    nullptr, &count, kMaxStraightPath);
    // The first point is the corridor's start, so the sum begins with the pair 0 and 1. A path of
    // more than 256 points is measured only as far as the buffer reaches.
    float d = 0;
    for (int i = 1; i < count; ++i) d += glm::distance(vec(&straight[3 * i - 3]), vec(&straight[3 * i]));
    return d;
}

int AgentCrowd::activeCount() const {
    if (!crowd_) return 0;
    int n = 0;
    // getAgentCount() is the size of the pool, not the number of agents in it, so free slots have
    // to be skipped.
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        if (crowd_->getAgent(i)->active) ++n;
    return n;
}

}  // namespace o17
