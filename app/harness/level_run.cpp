// SPDX-License-Identifier: MIT
// Starting straight in one level on a scratch copy of the stored progress.
#include "app/harness/level_run.h"

#include "common/preferences.h"
#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/store.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace o17::app {

namespace fs = std::filesystem;

namespace {

/// A folder only this user can enter (0700), under a name no one can take ahead of us.
fs::path makeScratchDir() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "outpost17-scratch-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return {};
    return pattern;
}

// What a signal that ends the run removes: the scratch files, then their folder. Kept as plain text
// made before the signal, as a handler may only unlink and rmdir.
constexpr const char* kScratchFiles[] = {"settings.db", "settings.db-wal", "settings.db-shm"};
char scratchPaths[4][4096];

void removeScratchAndDie(int sig) {
    for (char* path : scratchPaths)
        if (path[0]) path == scratchPaths[3] ? rmdir(path) : unlink(path);
    signal(sig, SIG_DFL);
    raise(sig);
}

void removeScratchOnSignals(const fs::path& dir) {
    for (size_t i = 0; i < 3; ++i)
        std::snprintf(scratchPaths[i], sizeof scratchPaths[i], "%s/%s", dir.c_str(), kScratchFiles[i]);
    std::snprintf(scratchPaths[3], sizeof scratchPaths[3], "%s", dir.c_str());
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, removeScratchAndDie);
}

void keepSignalsAsTheyWere() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
    for (char* path : scratchPaths) path[0] = 0;
}

}  // namespace

ScratchStore::~ScratchStore() {
    if (dir_.empty()) return;
    keepSignalsAsTheyWere();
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
    removeScratchOnSignals(dir_);
    fs::path copy = dir_ / "settings.db";
    std::error_code ec;
    // The journal holds the latest commits of the real store, so it is copied too; the copy is the
    // player's alone, whatever the original allows.
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = realPath + suffix;
        if (!fs::is_regular_file(from, ec)) continue;
        fs::copy_file(from, copy.string() + suffix, ec);
        fs::permissions(copy.string() + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    return openStore(copy.string(), &message);
}

bool startInLevel(int level, std::string& error) {
    Preferences::Instance()->setLevel(level);
    return World::get().loadSceneNow("GamePlay", error);
}

}  // namespace o17::app
