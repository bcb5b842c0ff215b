// SPDX-License-Identifier: MIT
// The check that no screen draws its words and controls over each other: every pair of visible
// labels, buttons and touch controls (and the GUI pass's labels) whose laid-out rectangles cross,
// unless one of them lies behind a panel drawn over it (a button's own caption is part of the
// button), and every one of them that sticks out of the screen. Markers of one character (a
// minimap's dots) are icons, not labels; the minimap's square itself is an item.
#pragma once

#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

/// "A over B" for each crossing pair of the last layout and the last GUI pass, by object paths
/// (GUI labels by their text), and "A leaves the screen"; empty when the screen is clean. `maps`:
/// the squares the GUI pass drew minimaps in (screen pixels, origin top left), "the minimap".
std::vector<std::string> screenOverlaps(const std::vector<GuiRect>& maps = {});

/// Whether `rect` (screen pixels, origin top left) crosses none of the labels and controls of the
/// last layout: the answer behind `Screen::isClear`.
bool clearOfLayout(const GuiRect& rect);

}  // namespace o17
