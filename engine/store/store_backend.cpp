// SPDX-License-Identifier: MIT
// Implements where the settings store keeps its data: a file once opened, memory before and after.
#include "engine/store/store_backend.h"

#include "engine/core/subsystem.h"
#include "engine/store/settings_store.h"
#include "platform/log.h"
#include "platform/store.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <unordered_map>

namespace o17 {
namespace {

// Built on the first call and shared by the functions here and those in namespace Store, so both
// work on the same values.
SettingsStore& store() {
    static SettingsStore s;
    return s;
}

// Commits the store at the very end of every frame.
class StoreCommitter : public Subsystem {
public:
    void frameEnd() override { commitStoreFrame(); }
};

// A single object, so that closeStore() removes the very pointer openStore() registered.
StoreCommitter& committer() {
    static StoreCommitter c;
    return c;
}

// Local time to the second, such as 20300131-142305. Two calls within one second give the same
// text, which is why asideName() may still have to add a number.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name beside `path` that is not taken yet: <path>.corrupt-<time>, with a number if needed.
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt-" + timestamp();
    std::string name = base;
    std::error_code ec;
    // A free name needs its "-wal" name free too, or a stray journal there would end up beside the
    // moved database. With the base name taken, "-1" is tried, then "-2". An error from exists()
    // counts as not there, so it ends the search.
    for (int n = 1; std::filesystem::exists(name, ec) || std::filesystem::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its journal files aside. The journal must go too: left behind, it would be
// replayed into the fresh store.
bool moveAside(const std::string& path, std::string& aside, std::string& why) {
    aside = asideName(path);
    namespace fs = std::filesystem;
    // The empty suffix comes first: if the database itself cannot be moved, its journals stay
    // beside it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        std::string from = path + suffix;
        // Looks at a link itself, not its target, and skips journal files that do not exist.
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            why = "cannot move " + from + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

// Logs `line` and adds it to the account of what happened while opening.
void report(std::string& note, const std::string& line) {
    Debug::error(line);
    note += (note.empty() ? "" : "\n") + line;
}

// For files that must not be touched. The caller then returns null, which keeps the store in
// memory.
void reportLeftAlone(std::string& note, const std::string& path, const std::string& reason) {
    report(note, "settings store " + path + " cannot be used: " + reason +
                     "; left it alone; settings are kept in memory only and will not be saved");
}

// A file that cannot be written now is still read: the player keeps their progress for this run.
std::unique_ptr<StoreFile> openForReading(const std::string& path, const std::string& whyNotWritable,
                                          StoreFile::OpenResult& result, std::string& note) {
    auto file = std::make_unique<StoreFile>();
    std::string reason;
    result = file->openReadOnly(path, reason);
    if (result != StoreFile::OpenResult::Ok) {
        // NotOurs is the one failure reported here. For the others openOrRecover() goes on to its
        // own report, which gives the reason writing failed.
        if (result == StoreFile::OpenResult::NotOurs) reportLeftAlone(note, path, reason);
        return nullptr;
    }
    report(note, "settings store " + path + " cannot be written (" + whyNotWritable +
                     "); its values are loaded, but progress will not be saved until it can be written");
    return file;
}

// Opens `path`, moving an unusable file aside once, or for reading only when it cannot be written;
// null when no file can be used.
std::unique_ptr<StoreFile> openOrRecover(const std::string& path, std::string& note) {
    auto file = std::make_unique<StoreFile>();
    std::string reason;
    StoreFile::OpenResult result = file->open(path, reason);
    if (result == StoreFile::OpenResult::NotAFile || result == StoreFile::OpenResult::NotOurs) {
        reportLeftAlone(note, path, reason);
        return nullptr;
    }
    if (result == StoreFile::OpenResult::Unavailable) {
        StoreFile::OpenResult reading = StoreFile::OpenResult::Unavailable;
        // This `file` is a second StoreFile that hides the outer one. How the reading went does
        // not change `result`, so a file found damaged here is not moved aside; it falls through
        // to the last report.
        if (auto file = openForReading(path, reason, reading, note)) return file;
        // Already reported by openForReading(); going on would report the same file twice.
        if (reading == StoreFile::OpenResult::NotOurs) return nullptr;
    }
    if (result == StoreFile::OpenResult::Unusable) {
        std::string aside, why;
        if (moveAside(path, aside, why)) {
            report(note, "settings store " + path + " was not usable (" + reason + "); moved it to " + aside +
                             " and started a fresh store");
            // The path is free now, so this creates a new database. It is tried once: a second
            // failure, of whatever kind, ends in the report below.
            result = file->open(path, reason);
        } else {
            // `result` stays Unusable, so the report below gives both the damage and the failed
            // move.
            reason += "; " + why;
        }
    }
    if (result != StoreFile::OpenResult::Ok) {
        report(note, "settings store " + path + " cannot be opened (" + reason +
                         "); settings are kept in memory only and will not be saved");
        return nullptr;
    }
    return file;
}

}  // namespace

// The old store is closed first, so its pending changes are written before `path` is read, even
// when it is the same file. True also comes back for a file that could only be read; `message`
// tells the difference.
bool openStore(const std::string& path, std::string* message) {
    closeStore();
    std::string note;
    std::unique_ptr<StoreFile> file = openOrRecover(path, note);
    bool onFile = file != nullptr;
    if (onFile) {
        store().useFile(std::move(file));
        addSubsystem(&committer());
    }
    if (message) *message = note;
    return onFile;
}

void openMemoryStore() { closeStore(); }

int closeStore() {
    // Asked before close(), after which the store is in memory and the committer would stay
    // registered.
    if (store().hasFile()) removeSubsystem(&committer());
    return store().close();
}

void commitStoreFrame() { store().commit(); }

int storeCommitCount() { return store().commitCount(); }

StoredValues storeSnapshot() { return store().values(); }

void restoreSnapshot(const StoredValues& values) {
    for (const auto& [key, value] : values) store().set(key, value);
}

namespace Store {

namespace {

struct IntRange {
    int lo, hi;
    bool told = false;
};

std::unordered_map<std::string, IntRange>& intRanges() {
    static std::unordered_map<std::string, IntRange> ranges;
    return ranges;
}

// With a range of 0..10, a stored 15 reads as 10 and is logged the first time. Nothing is written
// back, so the store still holds 15. A key without a range passes unchanged.
int insideRange(const std::string& key, int value) {
    auto it = intRanges().find(key);
    if (it == intRanges().end()) return value;
    IntRange& range = it->second;
    int inside = std::clamp(value, range.lo, range.hi);
    if (inside != value && !range.told) {
        range.told = true;
        Debug::warning("settings store: \"" + key + "\" holds " + std::to_string(value) + ", outside " +
                       std::to_string(range.lo) + ".." + std::to_string(range.hi) + "; read as " +
                       std::to_string(inside));
    }
    return inside;
}

}  // namespace

// The range applies to stored values; `def` is returned as given, even when it lies outside.
int getInt(const std::string& key, int def) {
    const int* v = store().find<int>(key);
    return v ? insideRange(key, *v) : def;
}

// Needs lo <= hi, as std::clamp is undefined otherwise. Setting a range again replaces the old one
// and lets the warning appear once more. Ranges are kept apart from the store, so closing or
// clearing it leaves them in place.
void setIntRange(const std::string& key, int lo, int hi) { intRanges()[key] = {lo, hi, false}; }

float getFloat(const std::string& key, float def) {
    const float* v = store().find<float>(key);
    return v ? *v : def;
}

// Returns a copy, so the result stays valid when the key is later changed or erased.
std::string getString(const std::string& key, const std::string& def) {
    const std::string* v = store().find<std::string>(key);
    return v ? *v : def;
}

// Takes any value, whatever the key's range; getInt() does the limiting.
void setInt(const std::string& key, int value) { store().set(key, value); }
void setFloat(const std::string& key, float value) { store().set(key, value); }
void setString(const std::string& key, const std::string& value) { store().set(key, value); }
bool hasKey(const std::string& key) { return store().has(key); }
void deleteKey(const std::string& key) { store().erase(key); }
void deleteAll() { store().eraseAll(); }
void flush() { store().commit(true); }

}  // namespace Store
}  // namespace o17
