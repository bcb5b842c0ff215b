// SPDX-License-Identifier: MIT
// Where the game's data files live: scenes, templates and the animator definitions beside them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace o17 {

/// The folder scene names are looked up in (default "scenes").
void setScenesDir(const std::string& dir);
const std::string& scenesDir();

/// `rel` under the scenes folder, links resolved; false when it would lead outside it.
bool insideScenes(const std::string& rel, std::filesystem::path& out);
/// Reads a data file of the scenes folder whole, as scenes, templates and animators are read: a
/// regular file (a fifo or a device is refused without waiting on it) of at most `maxBytes`.
/// False with `error` (which names the file) otherwise.
bool readDataFile(const std::string& file, size_t maxBytes, std::string& text, std::string& error);

}  // namespace o17
