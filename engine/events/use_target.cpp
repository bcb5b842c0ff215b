// SPDX-License-Identifier: MIT
// Implements UseTarget (platform/scene_events.h): scene events fired when the player uses an object.
#include "platform/scene_events.h"

namespace o17 {

void UseTarget::OnPlayerUse() {
    if (once && uses > 0) return;
    ++uses;
    onUse.invoke();
}

void UseTarget::bind(TypeBuilder<UseTarget>& t) {
    t.field("once", &UseTarget::once)
        .field("onUse", &UseTarget::onUse)
        .state("uses", &UseTarget::uses)
        .op("OnPlayerUse", &UseTarget::OnPlayerUse);
}

}  // namespace o17
