// SPDX-License-Identifier: MIT
// The line of the level-complete panel that says what the player did to win the level ("The enemy
// vehicle is caught", ...): the entry of `wins` for the level played, shown when the panel comes up.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

class WinLine : public Behaviour {
public:
    Handle<Text> label;             ///< where the line is written
    std::vector<std::string> wins;  ///< per level: entry k for level k+1

    void onEnable() override;

    static void bind(TypeBuilder<WinLine>& t);
};

}  // namespace o17
