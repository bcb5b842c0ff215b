// SPDX-License-Identifier: MIT
// The settings buttons shared by the main menu and the game manager.
#include "flow/settings_panels.h"

#include "common/scene_switch.h"

namespace o17::settings_panels {

void open(const Panels& panels) { switchObject(panels.settings, true); }

void back(const Panels& panels) {
    switchObject(panels.settings, false);
    switchObject(panels.customization, false);
}

void sound(const Panels& panels, bool on) { switchObject(panels.music, on); }

void openCustomization(const Panels& panels) {
    switchObject(panels.settings, false);
    switchObject(panels.customization, true);
}

void saveCustomization(const Panels& panels) {
    switchObject(panels.settings, true);
    switchObject(panels.customization, false);
}

}  // namespace o17::settings_panels
