// SPDX-License-Identifier: MIT
// Engine-internal: the settings store itself. Values live in memory and reads come from there;
// the changes of a frame are written through to the store file in one commit.
#pragma once

#include "engine/store/store_file.h"
#include "engine/store/stored_value.h"

#include <chrono>
#include <memory>
#include <string>

namespace o17 {

class SettingsStore {
public:
    /// Keeps values in memory only (nothing is written anywhere); forgets every value.
    void useMemory();
    /// Takes the values of an open file and writes every later change back to it. A file open for
    /// reading only keeps the changes pending and is reopened for writing now and then (at once on
    /// `commit(true)`); its values are played with meanwhile.
    void useFile(std::unique_ptr<StoreFile> file);
    /// Commits what is pending, then lets go of the file; the store is empty and in memory afterwards.
    /// Changes that cannot be written then are reported as lost; returns how many.
    int close();
    bool hasFile() const { return file_ != nullptr; }

    /// The value under `key` when it holds a T, else nullptr.
    template <class T>
    const T* find(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const StoredValues& values() const { return values_; }
    void set(const std::string& key, StoredValue value);
    void erase(const std::string& key);
    void eraseAll();

    /// Writes the pending changes in one transaction. On contention or an error they stay pending
    /// (and in memory) for the next try; returns false then. `now` also tries at once to reopen a
    /// read-only file for writing (else at most once a second).
    bool commit(bool now = false);
    /// Transactions written to the file since the process started.
    int commitCount() const { return commitCount_; }

private:
    void reportCommitFailure(const std::string& reason);
    /// Replaces a read-only file by the same file opened for writing, when that works now.
    bool reopenWritable(bool now);
    /// Takes the values written to the file since it was read, which are newer than this run's.
    void keepNewerValues(const StoredValues& current);

    StoredValues values_;
    StoreChanges pending_;
    /// The values a read-only file held when it was read, until it is opened for writing.
    StoredValues readBase_;
    std::unique_ptr<StoreFile> file_;
    int commitCount_ = 0;
    bool failing_ = false;
    std::chrono::steady_clock::time_point nextReopen_{};
};

}  // namespace o17
