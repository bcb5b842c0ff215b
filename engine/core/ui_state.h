// SPDX-License-Identifier: MIT
// Engine-internal: the GUI pass collects immediate-mode labels between these calls, and presses of
// buttons can be watched.
#pragma once

#include <functional>

namespace o17 {
class Button;
void guiBeginPass();
void guiEndPass();
/// Told of every button press that went through (a recording of the run keeps them); empty: none.
void setButtonPressObserver(std::function<void(const Button&)> observer);
}
