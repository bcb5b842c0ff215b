// The game's help panel's list of controls: keyboard and mouse (with the players' own bindings),
// controller and the on-screen touch controls.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class ControlsHelp : public Component {
public:
    /// Draws the list in the box (ImGui's space: top left, bottom right).
    void draw(Vec2 min, Vec2 max);

    /// The lines of the list, "Action: key" (also used by the docs test).
    static std::vector<std::string> lines();

    static void bind(TypeBuilder<ControlsHelp>& t);
};

}  // namespace o17
