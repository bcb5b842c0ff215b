// SPDX-License-Identifier: MIT
// An on-screen touch control of the game screen: a button that holds a virtual input button while
// a finger (or the mouse) is on it, or a movement stick that sets the two movement axes. It sits
// on a UI object (a rect transform) and is drawn by the window; headless it is state only.
#pragma once

#include "platform/behaviour.h"
#include "platform/input_names.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>

namespace o17 {

class TouchControl : public TouchSized {
public:
    /// The virtual button held while the control is touched ("Fire1", "Jump", ...); unused by a stick.
    std::string button;
    /// A movement stick: the finger's offset from the centre sets the axes below, -1..1.
    bool joystick = false;
    std::string horizontalAxis = InputNames::kHorizontal;
    std::string verticalAxis = InputNames::kVertical;
    /// Dragging on the control also turns the view (the fire button).
    bool lookWhileHeld = false;
    /// Caption drawn on the control.
    std::string label;

    /// Held by a pointer now (set by the window's pointer handling).
    bool held = false;
    /// The stick's offset from its centre, each axis -1..1 (0 when released).
    Vec2 stick{0, 0};

    /// A control switched off itself (not only hidden with its panel) is off for every device: its
    /// button, or a stick's two axes, reads as released until the control is switched on again.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void bind(TypeBuilder<TouchControl>& t);

private:
    void setBlocked(bool on);
    bool blocked_ = false;
};

}  // namespace o17
