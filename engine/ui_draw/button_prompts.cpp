// SPDX-License-Identifier: MIT
// Implements the buttons shown to keyboard and controller players, from the bindings in force.
#include "engine/ui_draw/button_prompts.h"

#include "engine/settings/key_bindings.h"
#include "platform/input_names.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace o17::prompts {

std::string forControl(const std::string& input, InputDevice device) {
    if (device == InputDevice::Touch) return "";
    // A keyboard player knows the keys of what is always on screen; USE comes and goes.
    if (device == InputDevice::KeyboardMouse && input != InputNames::kUse) return "";
    for (const KeyBinding& b : KeyBindings::get().bindings())
        if (b.input == input) return device == InputDevice::Controller ? KeyBindings::padButtonLabel(b.pad) : b.key;
    return "";
}

std::string forButton(const GameObject& button, bool focused, bool gameScreen, InputDevice device) {
    if (device != InputDevice::Controller) return "";
    if (focused) return "A";
    // The menus' back is B; in play B crouches and Start pauses.
    if (button.getComponent<CancelKey>()) return gameScreen ? "Start" : "B";
    return "";
}

}  // namespace o17::prompts
