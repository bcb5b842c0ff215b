// Engine-internal: where the game's data (scenes/ and config/) is found.
#pragma once

#include <string>

namespace o17 {

/// The folder that holds scenes/ and config/: the installed data folder beside the executable
/// (`<prefix>/share/outpost17` for `<prefix>/bin/outpost`) when there is one, else the working
/// folder when it holds the scenes (a source checkout), else the source tree the game was built from.
const std::string& dataFolder();

}  // namespace o17
