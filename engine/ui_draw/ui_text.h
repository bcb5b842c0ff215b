// SPDX-License-Identifier: MIT
// Text in a box: word-wrapped to the box's width and placed by one of the nine alignments of
// platform/ui.h. Works in ImGui's space (origin top left).
#pragma once

#include <imgui.h>

#include <string>

namespace o17 {

struct TextBox {
    ImVec2 min, max;  ///< the box, top left and bottom right
    float size = 14;  ///< font size in pixels
    int alignment = 0;
    ImU32 color = IM_COL32_WHITE;
};

/// Draws `english` into `list` with `font`, in the player's language (`string_tables.h`); lines
/// wider than the box wrap at spaces.
void drawTextBox(ImDrawList& list, ImFont& font, const std::string& english, const TextBox& box);
/// One line of text at `at` (its top left), read from the font's atlas: the draw lists' shapes are
/// drawn untextured (`ui_gl_backend.h`).
void drawTextLine(ImDrawList& list, ImFont& font, float size, ImVec2 at, ImU32 color, const char* text);

}  // namespace o17
