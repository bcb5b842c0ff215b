// SPDX-License-Identifier: MIT
// The briefing's START button, found and pressed for runs that measure a level.
#include "app/harness/briefing_start.h"

#include "flow/mission_ui.h"
#include "platform/scene.h"

namespace o17::app {

Button* briefingStartButton() {
    MissionUI* briefing = findObjectOfType<MissionUI>();
    GameObject* panel = briefing ? briefing->panelMission.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return nullptr;
    return panel->getComponentInChildren<Button>();
}

void BriefingStarter::frameEnd() {
    if (pressed_) return;
    if (Button* start = briefingStartButton()) pressed_ = start->press();
}

}  // namespace o17::app
