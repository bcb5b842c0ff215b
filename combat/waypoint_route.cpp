// SPDX-License-Identifier: MIT
// `waypointsnew`: the walk round a closed route of waypoints.
#include "combat/waypoint_route.h"

#include "platform/time.h"

namespace o17 {
namespace {

/// Of the turn toward the waypoint, per frame (not scaled by time).
constexpr float kTurnPerFrame = 0.1f;

}  // namespace

void waypointsnew::bind(TypeBuilder<waypointsnew>& t) {
    t.field("waypoints", &waypointsnew::waypoints)
        .state("current", &waypointsnew::current)
        .field("speed", &waypointsnew::speed)
        .field("Wpradius", &waypointsnew::Wpradius);
}

void waypointsnew::onUpdate() {
    GameObject* waypoint = nextWaypoint();
    if (!waypoint) return;
    Vec3 goal = waypoint->transform().position();
    Vec3 here = transform().position();
    // The direction keeps its vertical part: the object pitches toward waypoints above or below it.
    if (math::length(goal - here) > 1e-6f)
        transform().setRotation(math::slerp(transform().rotation(), math::lookRotation(goal - here), kTurnPerFrame));
    transform().setPosition(math::moveTowards(here, goal, speed * Time::deltaTime()));
}

GameObject* waypointsnew::nextWaypoint() {
    int count = static_cast<int>(waypoints.size());
    GameObject* waypoint = current >= 0 && current < count ? waypoints[static_cast<size_t>(current)].get() : nullptr;
    if (waypoint && math::distance(transform().position(), waypoint->transform().position()) < Wpradius) {
        current = current + 1 >= count ? 0 : current + 1;
        waypoint = waypoints[static_cast<size_t>(current)].get();
    }
    if (!waypoint) missing_.report(*this, "waypoint " + std::to_string(current) + " on its route (waypoints)");
    return waypoint;
}

}  // namespace o17
