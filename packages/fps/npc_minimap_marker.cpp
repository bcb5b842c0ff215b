// SPDX-License-Identifier: MIT
// Implements MinimapMarker (platform/minimap.h): an object shown on the minimap while it is active.
#include "platform/minimap.h"
#include "platform/scene.h"

namespace o17 {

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
