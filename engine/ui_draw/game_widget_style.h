// SPDX-License-Identifier: MIT
// The game's own look for the library's widgets (the players' settings window): the panels'
// dark olive, the buttons' green with their pale gold frame, rounded corners, and the screens'
// text font, for as long as the scope lives.
#pragma once

#include <imgui.h>

namespace o17 {

class GameWidgetStyle {
public:
    /// `font` draws the text; `unit` is one reference pixel in ImGui units.
    GameWidgetStyle(ImFont& font, float unit);
    ~GameWidgetStyle();
    GameWidgetStyle(const GameWidgetStyle&) = delete;
    GameWidgetStyle& operator=(const GameWidgetStyle&) = delete;

private:
    int colors_ = 0, vars_ = 0;
};

}  // namespace o17
