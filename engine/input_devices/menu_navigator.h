// SPDX-License-Identifier: MIT
// Menus without a pointer: a focus that moves between the interactable buttons on screen in the
// direction asked (controller d-pad or stick, arrow keys) and presses the focused one.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace o17 {

class MenuNavigator {
public:
    /// Moves the focus to the nearest button in `direction` (screen space, y up); with no focus
    /// yet, takes the button nearest the top left.
    void move(Vec2 direction);
    /// Presses the focused button; false when there is none.
    bool submit();
    /// The focused button's object, or null (gone, inactive or no longer interactable).
    GameObject* focused() const;
    void clear() { focus_ = nullptr; }

private:
    ObjectRef focus_;
};

}  // namespace o17
