// SPDX-License-Identifier: MIT
// `waypointsnew` (scene type): moves its object round a closed route of waypoint objects at a constant speed, turning
// smoothly toward the waypoint it approaches; within `Wpradius` of it, the next one becomes the target.
#pragma once

#include "combat/missing_reference.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

class waypointsnew : public Behaviour {
public:
    std::vector<ObjectRef> waypoints;  ///< the route, in order; after the last comes the first
    int current = 0;                   ///< index of the waypoint being approached
    float speed = 0.0f;                ///< metres per second of game time
    float Wpradius = 1.0f;             ///< arrival radius (strictly closer counts)

    static void bind(TypeBuilder<waypointsnew>& t);

    void onUpdate() override;

private:
    /// The waypoint being approached, after moving on from one just reached; null (logged once)
    /// when the route is empty or that waypoint is gone.
    GameObject* nextWaypoint();

    MissingReferenceLog missing_;
};

}  // namespace o17
