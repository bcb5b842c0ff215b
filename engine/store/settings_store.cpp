// SPDX-License-Identifier: MIT
// Implements the settings store: values in memory, a frame's changes written through in one commit.
#include "engine/store/settings_store.h"

#include "engine/store/store_persist.h"
#include "platform/log.h"

#include <set>

namespace o17 {

void SettingsStore::useMemory() {
    file_.reset();
    values_.clear();
    readBase_.clear();
    pending_ = {};
    failing_ = false;
}

void SettingsStore::useFile(std::unique_ptr<StoreFile> file) {
    useMemory();
    file_ = std::move(file);
    file_->loadAll(values_);
    // Whoever opened it read-only has said that progress will not be saved; no second message.
    failing_ = file_->readOnly();
    if (file_->readOnly()) readBase_ = values_;
}

int SettingsStore::close() {
    int lost = 0;
    if (!commit(true)) {
        lost = static_cast<int>(pending_.keys.size()) + (pending_.eraseAll ? 1 : 0);
        Debug::error("settings store " + file_->path() + ": " + std::to_string(lost) +
                     " unsaved change(s) could not be written on closing and are lost");
    }
    useMemory();
    return lost;
}

void SettingsStore::set(const std::string& key, StoredValue value) {
    values_[key] = value;
    pending_.keys[key] = std::move(value);
}

void SettingsStore::erase(const std::string& key) {
    values_.erase(key);
    // An empty optional records a deletion, which a later `set` of the key replaces.
    pending_.keys[key] = std::nullopt;
}

void SettingsStore::eraseAll() {
    values_.clear();
    // Earlier key changes are moot after an erase-all. Later ones survive, as the file erases
    // before it writes keys.
    pending_.keys.clear();
    pending_.eraseAll = true;
}

bool SettingsStore::reopenWritable(bool now) {
    auto clock = std::chrono::steady_clock::now();
    if (!now && clock < nextReopen_) return false;
    nextReopen_ = clock + std::chrono::seconds(1);
    auto writable = std::make_unique<StoreFile>();
    std::string reason;
    // Brief: this runs inside a frame.
    if (writable->open(file_->path(), reason, false) != StoreFile::OpenResult::Ok) return false;
    StoredValues current;
    writable->loadAll(current);
    keepNewerValues(current);
    file_ = std::move(writable);
    return true;
}

namespace {

bool sameEntry(const StoredValues& a, const StoredValues& b, const std::string& key) {
    auto x = a.find(key), y = b.find(key);
    if (x == a.end() || y == b.end()) return (x == a.end()) == (y == b.end());
    return x->second == y->second;
}

}  // namespace

void SettingsStore::keepNewerValues(const StoredValues& current) {
    // What the file holds now and did not hold when it was read was written since by another
    // process: it is newer than this run's view, so it stays, and this run's change of it is dropped.
    if (pending_.eraseAll) return;
    int kept = 0;
    std::set<std::string> keys;
    for (const auto& [key, value] : current) keys.insert(key);
    for (const auto& [key, value] : readBase_) keys.insert(key);
    for (const std::string& key : keys) {
        if (sameEntry(current, readBase_, key)) continue;
        kept += pending_.keys.erase(key) > 0;
        auto now = current.find(key);
        if (now == current.end())
            values_.erase(key);
        else
            values_[key] = now->second;
    }
    readBase_.clear();
    if (kept > 0)
        Debug::warning("settings store " + file_->path() + ": " + std::to_string(kept) +
                       " value(s) another process saved meanwhile are newer and were kept over this run's");
}

bool SettingsStore::commit(bool now) {
    if (pending_.empty()) return true;
    if (!file_) {
        pending_ = {};
        return true;
    }
    if (file_->readOnly() && !reopenWritable(now)) return false;
    std::string reason;
    StoreFile::CommitResult result = file_->commit(pending_, reason);
    if (result != StoreFile::CommitResult::Committed) {
        reportCommitFailure(reason);
        return false;
    }
    persistCommit(pending_);
    pending_ = {};
    ++commitCount_;
    if (failing_) Debug::notice("settings store " + file_->path() + ": saving works again");
    failing_ = false;
    return true;
}

void SettingsStore::reportCommitFailure(const std::string& reason) {
    // Once per run of failures: a store held by another process would otherwise log every frame.
    if (failing_) return;
    failing_ = true;
    Debug::error("settings store " + file_->path() + ": could not save (" + reason +
                 "); the changes are kept and saving is retried every frame");
}

}  // namespace o17
