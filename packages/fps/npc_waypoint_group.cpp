// SPDX-License-Identifier: MIT
// Implements WaypointGroup (platform/fps_npc.h): a patrol route of waypoints.
#include "platform/fps_npc.h"

namespace o17 {

// Holds a patrol route and answers by index. A list left empty is filled from the group's
// children, in their order, at creation. An entry whose object is gone keeps its index, so
// waypoint can return null even below count.
void WaypointGroup::onCreate() {
    if (!wayPoints.empty()) return;
    for (GameObject* child : gameObject()->children()) wayPoints.push_back(child);
}

int WaypointGroup::count() const { return static_cast<int>(wayPoints.size()); }

Transform* WaypointGroup::waypoint(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    GameObject* o = wayPoints[index].get();
    return o ? &o->transform() : nullptr;
}

int WaypointGroup::indexOf(const GameObject* waypoint) const {
    // A null argument is refused, as it would otherwise match an emptied entry.
    for (int i = 0; i < count(); ++i)
        if (waypoint && wayPoints[i].get() == waypoint) return i;
    return -1;
}

void WaypointGroup::bind(TypeBuilder<WaypointGroup>& t) { t.field("wayPoints", &WaypointGroup::wayPoints); }

}  // namespace o17
