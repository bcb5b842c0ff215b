// SPDX-License-Identifier: MIT
// The buttons a keyboard or controller player is shown for what the screen offers. In play the touch
// controls fade out for them; in their place a controller player sees the controller's button for
// each control ("RT  FIRE", "X  RELOAD"), a keyboard player the key of the control the game shows now
// and then (USE). On the screen's own buttons a controller player sees A on the focused one and the
// button that goes back (B, or Start for the game screen's pause) on the one that does.
#pragma once

#include "engine/input_devices/device_attention.h"

#include <string>

namespace o17 {

class GameObject;

namespace prompts {

/// The button a player on `device` presses for the touch control holding `input` ("RT", "F"), or
/// "" when that player is shown none (touch, a control without a binding, a keyboard player's
/// controls other than USE).
std::string forControl(const std::string& input, InputDevice device);

/// The controller's button shown on the screen's button `button`: "A" when focused, the back
/// button ("Start" on the game screen, else "B") when it goes back; "" for any other, or for a
/// player not on a controller.
std::string forButton(const GameObject& button, bool focused, bool gameScreen, InputDevice device);

}  // namespace prompts
}  // namespace o17
