// SPDX-License-Identifier: MIT
// The settings buttons the main menu and the game scene share: the settings panel, the
// touch-control customization panel inside it, and the music switched on and off.
#pragma once

#include "platform/object.h"

namespace o17::settings_panels {

/// The three objects the settings buttons switch, as the scene's menu or game manager holds them.
struct Panels {
    const ObjectRef& settings;
    const ObjectRef& customization;
    const ObjectRef& music;
};

/// Opens the settings panel.
void open(const Panels& panels);
/// Closes the settings and customization panels.
void back(const Panels& panels);
/// Switches the music on or off.
void sound(const Panels& panels, bool on);
/// Leaves the settings panel for the customization panel.
void openCustomization(const Panels& panels);
/// Back from the customization panel to the settings panel; the layout itself is stored by the
/// layout editor while dragging.
void saveCustomization(const Panels& panels);

}  // namespace o17::settings_panels
