// SPDX-License-Identifier: MIT
// Implements MinimapMarker (platform/minimap.h): an object shown on the minimap while it is active.
#include "platform/minimap.h"
#include "platform/scene.h"


namespace o17 {

namespace {
EnabledList<MinimapMarker>& joined() {
    static EnabledList<MinimapMarker> markers;
    return markers;
}
}  // namespace

const std::vector<MinimapMarker*>& MinimapMarker::enabledMarkers() { return joined().items(); }

void MinimapMarker::onEnable() { joined().join(this); }

void MinimapMarker::onDisable() { joined().leave(this); }

void MinimapMarker::DestroyItem() {
    // Minimap skips disabled markers, so the icon goes even if the destruction takes effect later.
    setEnabled(false);
    destroy(this);
}

void MinimapMarker::bind(TypeBuilder<MinimapMarker>& t) {
    t.field("icon", &MinimapMarker::icon)
        .field("color", &MinimapMarker::color)
        .op("DestroyItem", &MinimapMarker::DestroyItem);
}

}  // namespace o17
