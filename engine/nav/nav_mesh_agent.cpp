// SPDX-License-Identifier: MIT
// Implements NavMeshAgent (platform/navigation.h): an object that walks the navigation mesh to a destination.
#include "platform/navigation.h"

#include "engine/nav/nav_system.h"

namespace o17 {

// Gives game code the face of an agent that NavSystem looks after. Enabling the component adds it
// there and disabling removes it; destinations, warps and path queries are passed straight on,
// with the agent itself as the argument. Only the stopped_ flag and the fallback in destination()
// are handled here. bind() lists the settings and the callable orders by name.
NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::onEnable() { NavSystem::get().addAgent(*this); }
void NavMeshAgent::onDisable() { NavSystem::get().removeAgent(*this); }

bool NavMeshAgent::isOnNavMesh() const { return NavSystem::get().isOnNavMesh(*this); }
bool NavMeshAgent::setDestination(const Vec3& target) { return NavSystem::get().setDestination(*this, target); }
// Without a wanted path this is the object's own position, so a caller measuring the distance to
// it gets 0.
Vec3 NavMeshAgent::destination() const { return wantsPath_ ? destination_ : transform().position(); }
// Raises a flag and leaves destination_ and wantsPath_ alone, so destination() answers the same
// while the agent is stopped.
void NavMeshAgent::stop() { stopped_ = true; }
void NavMeshAgent::resume() { stopped_ = false; }
bool NavMeshAgent::hasPath() const { return NavSystem::get().hasPath(*this); }
bool NavMeshAgent::pathPending() const { return NavSystem::get().pathPending(*this); }
float NavMeshAgent::remainingDistance() const { return NavSystem::get().remainingDistance(*this); }
std::vector<Vec3> NavMeshAgent::pathCorners() const { return NavSystem::get().pathCorners(*this); }
bool NavMeshAgent::warp(const Vec3& position) { return NavSystem::get().warp(*this, position); }
void NavMeshAgent::resetPath() { NavSystem::get().resetPath(*this); }
Vec3 NavMeshAgent::velocity() const { return NavSystem::get().velocity(*this); }

void NavMeshAgent::bind(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .state("fullAvoidance", &NavMeshAgent::fullAvoidance)
        .op("setDestination", &NavMeshAgent::setDestination)
        .op("stop", &NavMeshAgent::stop)
        .op("resume", &NavMeshAgent::resume)
        .op("warp", &NavMeshAgent::warp)
        .op("resetPath", &NavMeshAgent::resetPath);
}

}  // namespace o17
