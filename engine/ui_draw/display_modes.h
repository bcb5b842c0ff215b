// SPDX-License-Identifier: MIT
// The displays the machine has and the fullscreen modes of each, for the settings window.
#pragma once

#include <string>
#include <vector>

namespace o17 {

struct DisplayMode {
    int width = 0, height = 0;
};

/// The displays by name, in SDL's order (empty without a video system).
std::vector<std::string> displayNames();
/// The distinct sizes display `index` can go fullscreen at, largest first.
std::vector<DisplayMode> displayModes(int index);

}  // namespace o17
