// SPDX-License-Identifier: MIT
// The eleven touch controls whose places the player can change, with the stored keys of each: the
// flag that says the control was moved, and its position. The flag numbers are fixed per control.
#pragma once

#include <array>

namespace o17 {

struct ControlLayoutKeys {
    const char* control;  ///< the control's name: class-name prefix and field name
    const char* flag;     ///< "true" once the control has been dragged
    const char* x;
    const char* y;
    const char* z;
};

inline constexpr std::array<ControlLayoutKeys, 11> kControlLayouts = {{
    {"Fire", "Customized1", "FireX", "FireY", "FireZ"},
    {"Zoom", "Customized2", "ZoomX", "ZoomY", "ZoomZ"},
    {"GunChange", "Customized3", "GunChangeX", "GunChangeY", "GunChangeZ"},
    {"GunPickup", "Customized4", "GunPickupX", "GunPickupY", "GunPickupZ"},
    {"GunDrop", "Customized5", "GunDropX", "GunDropY", "GunDropZ"},
    {"Jump", "Customized6", "JumpX", "JumpY", "JumpZ"},
    {"Movement", "Customized7", "MovementX", "MovementY", "MovementZ"},
    {"Reload", "Customized8", "ReloadX", "ReloadY", "ReloadZ"},
    {"Run", "Customized9", "RunX", "RunY", "RunZ"},
    {"Crouch", "Customized10", "CrouchX", "CrouchY", "CrouchZ"},
    {"Gernade", "Customized11", "GernadeX", "GernadeY", "GernadeZ"},
}};

/// The value of a flag that means "customised" (compared exactly, case and all).
inline constexpr const char* kCustomizedFlag = "true";

}  // namespace o17
