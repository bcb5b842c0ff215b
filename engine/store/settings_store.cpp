#include "engine/store/settings_store.h"

#include "platform/log.h"

namespace o17 {

void SettingsStore::useMemory() {
    file_.reset();
    values_.clear();
    pending_ = {};
    failing_ = false;
}

void SettingsStore::useFile(std::unique_ptr<StoreFile> file) {
    useMemory();
    file_ = std::move(file);
    file_->loadAll(values_);
}

void SettingsStore::close() {
    commit();
    useMemory();
}

void SettingsStore::set(const std::string& key, StoredValue value) {
    values_[key] = value;
    pending_.keys[key] = std::move(value);
}

void SettingsStore::erase(const std::string& key) {
    values_.erase(key);
    pending_.keys[key] = std::nullopt;
}

void SettingsStore::eraseAll() {
    values_.clear();
    pending_.keys.clear();
    pending_.eraseAll = true;
}

bool SettingsStore::commit() {
    if (pending_.empty()) return true;
    if (!file_) {
        pending_ = {};
        return true;
    }
    std::string reason;
    StoreFile::CommitResult result = file_->commit(pending_, reason);
    if (result != StoreFile::CommitResult::Committed) {
        reportCommitFailure(reason);
        return false;
    }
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
