// SPDX-License-Identifier: MIT
// The ads service's full-screen panel while a video is "showing": it covers the game, counts down
// and offers its skip button when the service allows; it takes every pointer while up.
#pragma once

#include "platform/math.h"

#include <imgui.h>

namespace o17 {

class AdOverlay {
public:
    /// True while the panel is up.
    static bool visible();
    /// A pointer went down at `p` (screen pixels, origin bottom left): presses skip when it is
    /// on the skip button. Returns true when the panel took the pointer (always while up).
    static bool pointerDown(Vec2 p);
    /// Draws the panel over everything (ImGui's space: `toImGui` scales pixels to it).
    static void draw(ImDrawList& list, ImFont& font, float pixelsToImGui);

private:
    /// The skip button, screen pixels, origin bottom left.
    static void skipRect(float& x, float& y, float& w, float& h);
};

}  // namespace o17
