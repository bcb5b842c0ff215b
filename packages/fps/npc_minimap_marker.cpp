// SPDX-License-Identifier: MIT
// Implements MinimapMarker (platform/minimap.h): an object shown on the minimap while it is active.
#include "platform/minimap.h"
#include "platform/scene.h"

#include <algorithm>

namespace o17 {

namespace {
std::vector<MinimapMarker*>& joined() {
    static std::vector<MinimapMarker*> markers;
    return markers;
}
}  // namespace

const std::vector<MinimapMarker*>& MinimapMarker::enabledMarkers() { return joined(); }

void MinimapMarker::onEnable() {
    std::erase(joined(), this);
    joined().push_back(this);
}

// A destroyed marker is disabled before it is freed, so it always leaves the list.
void MinimapMarker::onDisable() { std::erase(joined(), this); }

void MinimapMarker::DestroyItem() {
    setEnabled(false);
    destroy(this);
}

void MinimapMarker::bind(TypeBuilder<MinimapMarker>& t) {
    t.field("icon", &MinimapMarker::icon)
        .field("color", &MinimapMarker::color)
        .op("DestroyItem", &MinimapMarker::DestroyItem);
}

}  // namespace o17
