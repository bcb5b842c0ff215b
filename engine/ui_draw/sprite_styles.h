// SPDX-License-Identifier: MIT
// The game has no bitmaps: an image's sprite name picks a drawn look instead ("button", "lock",
// "panel_pause", "main_menu", ...), tinted by the image's colour. "none" draws nothing; an empty
// name is a plain rectangle of the image's colour; an unknown name a plain panel.
#pragma once

#include <imgui.h>

#include <string>

namespace o17 {

struct SpriteBox {
    ImVec2 min, max;          ///< the image's rect (ImGui's space)
    float fill = 1.0f;        ///< horizontal fill from the left, 0..1
    ImVec4 tint{1, 1, 1, 1};  ///< the image's colour times the button tint and the HUD opacity
    float unit = 1.0f;        ///< one reference pixel in ImGui units (corner radii, borders)
};

/// When `sprite` with `tint` is an opaque vertical gradient (a backdrop, a plain rectangle), its
/// top and bottom colours; false for anything see-through or shaped.
bool opaqueGradient(const std::string& sprite, const ImVec4& tint, ImVec4& top, ImVec4& bottom);

/// When `sprite` with `tint` is a see-through veil of one colour (a "dim"), that colour.
bool uniformVeil(const std::string& sprite, const ImVec4& tint, ImVec4& color);

/// Draws the look of `sprite` into the box.
void drawSprite(ImDrawList& list, const std::string& sprite, const SpriteBox& box);

}  // namespace o17
