#include "platform/touch_control.h"

namespace o17 {

void TouchControl::bind(TypeBuilder<TouchControl>& t) {
    t.field("button", &TouchControl::button)
        .field("joystick", &TouchControl::joystick)
        .field("horizontalAxis", &TouchControl::horizontalAxis)
        .field("verticalAxis", &TouchControl::verticalAxis)
        .field("lookWhileHeld", &TouchControl::lookWhileHeld)
        .field("label", &TouchControl::label)
        .field("held", &TouchControl::held)
        .field("stick", &TouchControl::stick);
}

}  // namespace o17
