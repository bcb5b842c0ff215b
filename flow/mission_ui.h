// SPDX-License-Identifier: MIT
// The mission briefing of the game scene: shown at start with the text of the stored level,
// holding the level until START; opened again (pausing the level) and closed by its buttons.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

class MissionUI : public Behaviour {
public:
    Handle<Text> txtMission;
    ObjectRef panelMission;
    /// Briefing text per level: entry k for level k+1.
    std::vector<std::string> missions;

    void onStart() override;
    /// Holds the level while the start's briefing is up, after every other start of the scene has
    /// run (the game manager's start sets the time scale to 1).
    void onUpdate() override;
    void btnOpenBriefing();
    void btnCloseBriefing();

    static void bind(TypeBuilder<MissionUI>& t);

private:
    void showPanel(bool on);
    void showBriefingText();

    bool holdingStart_ = false;  ///< the briefing shown at start is still up: nothing runs before START
};

}  // namespace o17
