// SPDX-License-Identifier: MIT
// Starting straight in one level on a scratch copy of the stored progress.
#include "app/harness/level_run.h"

#include "common/preferences.h"
#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/store.h"

#include <unistd.h>

namespace o17::app {

namespace fs = std::filesystem;

namespace {

/// A folder of our own under the system's temporary folder, not used by any other run.
fs::path makeScratchDir() {
    fs::path base = fs::temp_directory_path() / ("outpost17-scratch-" + std::to_string(::getpid()));
    fs::path dir = base;
    std::error_code ec;
    for (int n = 1; !fs::create_directory(dir, ec); ++n) {
        if (ec) return {};
        dir = base.string() + "-" + std::to_string(n);
    }
    return dir;
}

}  // namespace

ScratchStore::~ScratchStore() {
    if (dir_.empty()) return;
    closeStore();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

bool ScratchStore::open(const std::string& realPath, std::string& message) {
    dir_ = makeScratchDir();
    if (dir_.empty()) {
        message = "cannot make a scratch folder for the stored progress; playing on an empty store in memory";
        openMemoryStore();
        return false;
    }
    fs::path copy = dir_ / "settings.db";
    std::error_code ec;
    // The journal holds the latest commits of the real store, so it is copied too.
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = realPath + suffix;
        if (fs::is_regular_file(from, ec)) fs::copy_file(from, copy.string() + suffix, ec);
    }
    return openStore(copy.string(), &message);
}

bool startInLevel(int level, std::string& error) {
    Preferences::Instance()->setLevel(level);
    return World::get().loadSceneNow("GamePlay", error);
}

}  // namespace o17::app
