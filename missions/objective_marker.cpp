// SPDX-License-Identifier: MIT
// ObjectiveMarker: the markers join a list when enabled and leave it when disabled or destroyed, so
// the HUD never looks through the scene for the objective (platform/behaviour.h, EnabledList).
#include "missions/objective_marker.h"

#include "platform/math.h"

#include <algorithm>

namespace o17 {

namespace {
EnabledList<ObjectiveMarker>& joined() {
    static EnabledList<ObjectiveMarker> markers;
    return markers;
}
}  // namespace

Vec3 ObjectiveMarker::place() const { return transform().position() + math::kUp * height; }

bool ObjectiveMarker::current() const {
    if (!isActiveAndEnabled()) return false;
    const GameObject* with = shownWith.get();
    return !shownWith.assigned() || (with && with->activeInHierarchy());
}

void ObjectiveMarker::Reached() { setEnabled(false); }

const ObjectiveMarker* ObjectiveMarker::currentObjective() {
    const std::vector<ObjectiveMarker*>& markers = joined().items();
    auto it = std::find_if(markers.rbegin(), markers.rend(), [](const ObjectiveMarker* m) { return m->current(); });
    return it == markers.rend() ? nullptr : *it;
}

void ObjectiveMarker::onEnable() { joined().join(this); }

void ObjectiveMarker::onDisable() { joined().leave(this); }

void ObjectiveMarker::bind(TypeBuilder<ObjectiveMarker>& t) {
    t.field("caption", &ObjectiveMarker::caption)
        .field("height", &ObjectiveMarker::height)
        .field("shownWith", &ObjectiveMarker::shownWith)
        .op("Reached", &ObjectiveMarker::Reached);
}

}  // namespace o17
