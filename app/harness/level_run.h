// SPDX-License-Identifier: MIT
// Starting straight in one level: `outpost --level N` skips the menus and plays level N on a scratch
// copy of the stored progress, so what the level set-up and the game manager write never reaches the
// player's real store.
#pragma once

#include <filesystem>
#include <string>

namespace o17::app {

/// A copy of the store file (with its journal, 0600) in a fresh temporary folder only the player can
/// enter (0700). The folder goes when this does, and on SIGINT, SIGTERM or SIGHUP.
class ScratchStore {
public:
    ScratchStore() = default;
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    ~ScratchStore();

    /// Copies `realPath` (when it exists) into a new folder and opens the copy as the settings store.
    /// `message` receives what opening reported (a damaged copy is set aside there, never the original).
    bool open(const std::string& realPath, std::string& message);

private:
    std::filesystem::path dir_;
};

/// Stores `level` as the chosen level and loads the game scene at once. Returns false with `error` set
/// when the game scene cannot be loaded.
bool startInLevel(int level, std::string& error);

}  // namespace o17::app
