// SPDX-License-Identifier: MIT
// Draws a HUD overlay in its rect: the crosshair that opens with the shots' spread, the sniper
// scope (reticle and dark surround), the hit marker of the last hit and the red edge of being hurt
// with a marker on the side the harm came from.
#pragma once

#include <imgui.h>

namespace o17 {

class HudOverlay;

struct HudBox {
    ImVec2 min, max;             ///< the overlay's rect (ImGui's space)
    float unit = 1.0f;           ///< one reference pixel in ImGui units (HUD scale included)
    float opacity = 1.0f;        ///< the game screen's UI opacity
    float focal = 1.0f;          ///< ImGui units from the centre per unit of tangent of the view angle
};

/// The scope's lens radius as a share of the overlay's height.
inline constexpr float kScopeRadiusShare = 0.46f;

void drawHudOverlay(ImDrawList& list, const HudOverlay& hud, const HudBox& box);

/// The minimap's ground under its markers: a dark square with a frame and the player's arrow at
/// its centre (pointing up: the map turns with the player). `min`/`max` in ImGui units.
void drawMinimapFrame(ImDrawList& list, ImVec2 min, ImVec2 max, float opacity);

}  // namespace o17
