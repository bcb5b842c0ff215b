// SPDX-License-Identifier: MIT
// Debug drawing for the window: lines and labels in world space, drawn over this frame's 3D view and
// under the UI. Game code draws only while the debug view is on (F4 by default, or
// `--debug-npcs`); headless, and while no window shows the picture, every call does nothing.
#pragma once

#include "platform/math.h"

#include <string>

namespace o17::DebugDraw {

/// Whether the debug view is on and a window shows it: draw only then.
bool active();
/// Switches the debug view on or off (the window shows it only while it is on).
void setEnabled(bool on);
bool enabled();

/// A line from `a` to `b` for this frame.
void line(const Vec3& a, const Vec3& b, const Vec4& color);
/// A small cross of three lines `size` metres across at `at`.
void cross(const Vec3& at, float size, const Vec4& color);
/// A text label at a world point, for this frame.
void label(const Vec3& at, const std::string& text, const Vec4& color);

}  // namespace o17::DebugDraw
