// SPDX-License-Identifier: MIT
// Implements ControlEvents (platform/scene_events.h): scene events fired by a virtual button or a pair of axes.
#include "platform/scene_events.h"

#include "platform/input.h"

#include <cmath>

namespace o17 {

// Polls a named button and up to two named axes in each update and fires the matching scene
// events, with drag firing again in every update for which dragged() holds.
void ControlEvents::onUpdate() {
    if (!button.empty()) {
        if (Input::getButtonDown(button)) onPress.invoke();
        if (Input::getButtonUp(button)) onRelease.invoke();
    }
    if (dragged()) onDrag.invoke();
}

bool ControlEvents::dragged() const {
    auto moved = [this](const std::string& axis) {
        // The sign is dropped, so with a threshold of 0.5 both -0.6 and 0.5 count; an unnamed axis
        // never does.
        return !axis.empty() && std::fabs(Input::getAxis(axis)) >= dragThreshold;
    };
    return moved(axisX) || moved(axisY);
}

void ControlEvents::bind(TypeBuilder<ControlEvents>& t) {
    t.field("button", &ControlEvents::button)
        .field("axisX", &ControlEvents::axisX)
        .field("axisY", &ControlEvents::axisY)
        .field("dragThreshold", &ControlEvents::dragThreshold)
        .field("onPress", &ControlEvents::onPress)
        .field("onRelease", &ControlEvents::onRelease)
        .field("onDrag", &ControlEvents::onDrag);
}

}  // namespace o17
