// SPDX-License-Identifier: MIT
// Settings of the game itself (config/game.yaml): the ads service's game identifier and the web
// addresses the menus open. Values that players and builds may change live there, not in code.
#pragma once

#include <string>

namespace o17::Config {

/// The string under a dotted key ("ads.game_id" is `game_id` inside `ads:`). An absent key or a
/// value that is not a scalar is reported with the file and line and reads as `def`. The file is
/// read on the first call.
std::string getString(const std::string& key, const std::string& def = "");
/// Reads the settings from `path` instead of the default file (tests, other builds); false, with
/// the reason logged, when it cannot be read.
bool load(const std::string& path);

/// The game's version, as the build's project() names it ("0.1.0").
const char* version();
/// The licence line `--version` and the credits show.
const char* licence();

}  // namespace o17::Config
