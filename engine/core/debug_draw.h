// SPDX-License-Identifier: MIT
// Engine-internal: what `platform/debug_draw.h` collects during a frame, for the window to draw.
#pragma once

#include "platform/debug_draw.h"

#include <vector>

namespace o17::DebugDraw {

struct Line {
    Vec3 a, b;
    Vec4 color;
};
struct Label {
    Vec3 at;
    std::string text;
    Vec4 color;
};

/// Set by the window while it shows the picture: only then are lines and labels collected.
void setPresenting(bool on);
const std::vector<Line>& lines();
const std::vector<Label>& labels();
/// Forgets this frame's lines and labels (after they were drawn).
void clear();

}  // namespace o17::DebugDraw
