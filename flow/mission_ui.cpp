// SPDX-License-Identifier: MIT
// The mission briefing of the game scene.
#include "flow/mission_ui.h"

#include "flow/level_manager.h"
#include "platform/log.h"
#include "platform/time.h"

namespace o17 {

void MissionUI::onStart() {
    showPanel(true);
    // The level waits for the player to read his orders: no clock runs and nobody fires before START.
    holdingStart_ = true;
    Time::setTimeScale(0.0f);
    showBriefingText();
}

void MissionUI::onUpdate() {
    if (holdingStart_) Time::setTimeScale(0.0f);
}

void MissionUI::showBriefingText() {
    int level = LevelManager::storedLevelAsPlayed();
    if (level > static_cast<int>(missions.size())) {
        Debug::error("MissionUI on " + name() + ": no briefing text for level " + std::to_string(level) + " (" +
                     std::to_string(missions.size()) + " in missions)");
        return;
    }
    if (Text* text = txtMission.get()) text->text = missions[static_cast<size_t>(level - 1)];
}

void MissionUI::btnOpenBriefing() {
    Time::setTimeScale(0.0f);
    showPanel(true);
}

void MissionUI::btnCloseBriefing() {
    holdingStart_ = false;
    Time::setTimeScale(1.0f);
    showPanel(false);
}

void MissionUI::showPanel(bool on) {
    if (GameObject* panel = panelMission.get()) panel->setActive(on);
}

void MissionUI::bind(TypeBuilder<MissionUI>& t) {
    t.field("txtMission", &MissionUI::txtMission)
        .field("panelMission", &MissionUI::panelMission)
        .field("missions", &MissionUI::missions)
        .op("btnOpenBriefing", &MissionUI::btnOpenBriefing)
        .op("btnCloseBriefing", &MissionUI::btnCloseBriefing);
}

}  // namespace o17
