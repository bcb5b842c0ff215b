// SPDX-License-Identifier: MIT
// The settings store opening a file of arbitrary bytes, with the journal a killed game left beside
// it (the input is split at a line "#--wal--"): it is used, moved aside or refused, and the store
// keeps working either way. The progress is read and written as the game does (the level, the
// coins added up, a control's place); what a store on a file acknowledged saving is there when it
// is opened again.
#include "common/preferences.h"
#include "common/stored_keys.h"
#include "engine/store/store_backend.h"
#include "platform/math.h"
#include "platform/store.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view kWalSplit = "\n#--wal--\n";

void writeStoreFiles(const uint8_t* data, size_t size, const std::string& path) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t cut = bytes.find(kWalSplit);
    std::string_view db = bytes.substr(0, cut);
    o17::fuzz::writeFile(path, reinterpret_cast<const uint8_t*>(db.data()), db.size());
    if (cut == std::string_view::npos) return;
    std::string_view wal = bytes.substr(cut + kWalSplit.size());
    o17::fuzz::writeFile(path + "-wal", reinterpret_cast<const uint8_t*>(wal.data()), wal.size());
}

struct Progress {
    int level, unlocked, coins;
    float fireX;
    std::string customized;
};

// A level won and paid for, as the level-complete panel records it.
Progress playALevel() {
    namespace keys = o17::keys;
    auto prefs = o17::Preferences::Instance();
    Progress p;
    p.level = prefs->Level() % 17 + 1;
    p.unlocked = std::max(prefs->LevelUnlock(), p.level);
    p.coins = o17::math::addSaturated(prefs->Score(), 150);
    prefs->setLevel(p.level);
    prefs->setLevelUnlock(p.unlocked);
    prefs->setScore(p.coins);
    o17::Store::setInt(keys::kDiamond, o17::math::addSaturated(o17::Store::getInt(keys::kDiamond), 1));
    float fireX = o17::Store::getFloat(keys::layoutKey("Fire", 'X'), 0);
    p.fireX = std::isnan(fireX) ? 0.25f : fireX + 0.25f;
    o17::Store::setFloat(keys::layoutKey("Fire", 'X'), p.fireX);
    p.customized = o17::Store::getString(keys::customizedKey(1)) == keys::kCustomizedSet ? "" : keys::kCustomizedSet;
    o17::Store::setString(keys::customizedKey(1), p.customized);
    o17::Store::deleteKey(keys::kAdnotavb);
    o17::commitStoreFrame();
    return p;
}

void expectSaved(const Progress& p) {
    namespace keys = o17::keys;
    auto prefs = o17::Preferences::Instance();
    bool same = prefs->Level() == p.level && prefs->LevelUnlock() == p.unlocked && prefs->Score() == p.coins &&
                o17::Store::getFloat(keys::layoutKey("Fire", 'X')) == p.fireX &&
                o17::Store::getString(keys::customizedKey(1)) == p.customized && !o17::Store::hasKey(keys::kAdnotavb);
    if (!same) std::abort();  // a saved change was lost
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    o17::fuzz::initOnce();
    o17::keys::declareRanges();
    const std::string dir = o17::fuzz::scratchDir() + "/store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir + "/settings.db";
    writeStoreFiles(data, size, path);
    bool onFile = o17::openStore(path);
    Progress progress = playALevel();
    if (o17::closeStore() == 0 && onFile) {
        o17::openStore(path);
        expectSaved(progress);
        o17::closeStore();
    }
    o17::fuzz::forgetLog();
    return 0;
}
