// SPDX-License-Identifier: MIT
// Engine-internal: where the game's data (scenes/ and config/) is found.
#pragma once

#include <string>

namespace o17 {

/// The folder that holds scenes/ and config/: the installed data folder beside the executable
/// (`<prefix>/share/outpost17` for `<prefix>/bin/outpost`). A development build, which has no
/// installed data, reads the source tree it was built from and says so once; an installed game
/// whose data folder is missing says that instead and never looks elsewhere.
const std::string& dataFolder();

/// A file of the data folder made at build time (`fonts/DejaVuSans.ttf`): in the data folder, or for
/// a development build in its build folder, beside the executable.
std::string dataFile(const std::string& relative);

}  // namespace o17
