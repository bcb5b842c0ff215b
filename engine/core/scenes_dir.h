// SPDX-License-Identifier: MIT
// Where the game's data files live: scenes, templates and the animator definitions beside them.
#pragma once

#include <string>

namespace o17 {

/// The folder scene names are looked up in (default "scenes").
void setScenesDir(const std::string& dir);
const std::string& scenesDir();

}  // namespace o17
