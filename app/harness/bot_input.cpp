// SPDX-License-Identifier: MIT
// The bot's hands on the virtual input.
#include "app/harness/bot_input.h"

#include "platform/input.h"
#include "platform/ui.h"

namespace o17::app {

void DirectBotInput::hold(const std::string& button, bool down) { (down ? Input::press : Input::release)(button); }

void DirectBotInput::tap(const std::string& button) { Input::tap(button); }

void DirectBotInput::setAxis(const std::string& axis, float value) { Input::setAxis(axis, value); }

bool DirectBotInput::press(Button& button) { return button.press(); }

}  // namespace o17::app
