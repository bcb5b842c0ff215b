// SPDX-License-Identifier: MIT
// The names of the virtual input: every button, axis and key the game reads, in one place. The
// on-screen touch controls, the keyboard and mouse, game controllers and scenarios all feed these
// names (docs/controls.md lists which device drives which).
#pragma once

namespace o17::InputNames {

// Buttons (held while the control, key or controller button is down).
inline constexpr const char* kFire = "Fire1";
inline constexpr const char* kAim = "Fire2";
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kCrouch = "Crouch";
inline constexpr const char* kGrenade = "Grenade";
inline constexpr const char* kWeaponChange = "WeaponChange";
inline constexpr const char* kPickUp = "PickUp";
inline constexpr const char* kDrop = "Drop";
inline constexpr const char* kMelee = "Melee";
inline constexpr const char* kLeanLeft = "LeanLeft";
inline constexpr const char* kLeanRight = "LeanRight";
inline constexpr const char* kUse = "Use";
inline constexpr const char* kCameraToggle = "CameraToggle";
inline constexpr const char* kProne = "Prone";
/// Back / pause (the Escape key, the controller's Start button).
inline constexpr const char* kCancel = "Cancel";
/// The NPC debug view on and off (F4).
inline constexpr const char* kDebugNpcs = "DebugNpcs";

// Axes, set every frame.
/// Movement: -1 left .. 1 right, -1 back .. 1 forward.
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
/// Look: degrees-ish units per frame (pixels x 0.1 x sensitivity); positive right and up.
inline constexpr const char* kLookX = "Mouse X";
inline constexpr const char* kLookY = "Mouse Y";
/// Wheel and pinch: positive brings the camera closer; one wheel notch is 0.1.
inline constexpr const char* kScroll = "Mouse Scroll Wheel";

// Keys the game reads by name (the time-scale keys 7, 8, 9 and 0).
inline constexpr const char* kAlpha7 = "Alpha7";
inline constexpr const char* kAlpha8 = "Alpha8";
inline constexpr const char* kAlpha9 = "Alpha9";
inline constexpr const char* kAlpha0 = "Alpha0";

}  // namespace o17::InputNames
