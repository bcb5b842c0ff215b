// SPDX-License-Identifier: MIT
// WinLine: what was done, on the level-complete panel.
#include "flow/win_line.h"

#include "common/scene_switch.h"
#include "flow/level_manager.h"

namespace o17 {

void WinLine::onEnable() {
    int level = LevelManager::storedLevelAsPlayed();
    bool known = level <= static_cast<int>(wins.size());
    showText(label, known ? wins[static_cast<size_t>(level - 1)] : std::string());
}

void WinLine::bind(TypeBuilder<WinLine>& t) { t.field("label", &WinLine::label).field("wins", &WinLine::wins); }

}  // namespace o17
