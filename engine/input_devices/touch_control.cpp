// SPDX-License-Identifier: MIT
// Implements TouchControl (platform/touch_control.h): an on-screen stick or button and what it holds.
#include "platform/touch_control.h"

#include "platform/input.h"
#include "platform/input_names.h"

namespace o17 {

// Ties an on-screen control to the Input blocks on the names it carries. The enable, disable and
// destroy hooks all go through setBlocked(), and blocked_ remembers which state is in force.
// bind() lists the fields and limits the button name to the known ones.
void TouchControl::onEnable() { setBlocked(false); }

// Blocks the names only when the object itself is switched off; while activeSelf() is still true
// it unblocks them.
void TouchControl::onDisable() { setBlocked(!gameObject()->activeSelf()); }

void TouchControl::onDestroy() { setBlocked(false); }

// The names are read at each call, so they must not change between a block and its unblock.
void TouchControl::setBlocked(bool on) {
    if (on == blocked_) return;
    blocked_ = on;
    auto apply = on ? &Input::block : &Input::unblock;
    if (joystick) {
        apply(horizontalAxis);
        apply(verticalAxis);
    } else if (!button.empty()) {
        apply(button);
    }
}

void TouchControl::bind(TypeBuilder<TouchControl>& t) {
    namespace n = InputNames;
    t.field("button", &TouchControl::button)
        .check(emptyOrOneOf(
            {n::kFire, n::kAim, n::kReload, n::kJump, n::kRun, n::kCrouch, n::kGrenade, n::kWeaponChange, n::kPickUp,
             n::kDrop, n::kMelee, n::kLeanLeft, n::kLeanRight, n::kUse, n::kCameraToggle, n::kProne, n::kCancel},
            "button"))
        .field("joystick", &TouchControl::joystick)
        .field("horizontalAxis", &TouchControl::horizontalAxis)
        .field("verticalAxis", &TouchControl::verticalAxis)
        .field("lookWhileHeld", &TouchControl::lookWhileHeld)
        .field("label", &TouchControl::label)
        .state("held", &TouchControl::held)
        .state("stick", &TouchControl::stick);
}

}  // namespace o17
