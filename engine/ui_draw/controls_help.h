// The game's help panel's list of controls: keyboard and mouse (with the players' own bindings),
// controller and the on-screen touch controls.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace o17 {

class ControlsHelp : public Component {
public:
    /// Draws the list in the box (ImGui's space).
    void draw(ImVec2 min, ImVec2 max);

    /// The lines of the list, "Action: key" (also used by the docs test).
    static std::vector<std::string> lines();

    static void bind(TypeBuilder<ControlsHelp>& t);
};

}  // namespace o17
