// SPDX-License-Identifier: MIT
// Scenario commands of the window: `screenshot FILE` (a PNG of the current scene, drawn off screen;
// skipped with a note when no display can be opened) and `pointer down|move|up X Y [ID]` (a finger
// or the mouse on the screen, through the same routing as the window: buttons, drag hooks, touch
// controls, look).
#pragma once

namespace o17::app {

void registerWindowScenarioCommands();

}  // namespace o17::app
