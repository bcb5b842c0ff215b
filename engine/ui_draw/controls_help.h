// SPDX-License-Identifier: MIT
// The game's help panel's list of controls: keyboard and mouse (with the players' own bindings),
// controller and the on-screen touch controls. The window draws the lines in its rect, in two
// columns, like the panel's other text.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class ControlsHelp : public Component {
public:
    /// The lines of the list, "Action: key".
    static std::vector<std::string> lines();

    static void bind(TypeBuilder<ControlsHelp>& t);
};

}  // namespace o17
