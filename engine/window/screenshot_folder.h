// SPDX-License-Identifier: MIT
// Where the screenshot key's pictures go: the desktop's pictures folder ($XDG_PICTURES_DIR, else
// the one named in ~/.config/user-dirs.dirs, else ~/Pictures), in a folder of the game's own, one
// file per shot named by the time it was taken.
#pragma once

#include <string>

namespace o17 {

/// The pictures folder of the desktop (not created).
std::string picturesFolder();
/// A new file name under `folder`/outpost17 for a screenshot taken now; the folder is created.
/// Empty when it cannot be made (the reason in `error`).
std::string nextScreenshotPath(const std::string& folder, std::string& error);

}  // namespace o17
