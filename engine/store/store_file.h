// SPDX-License-Identifier: MIT
// Engine-internal: the SQLite file behind the settings store. One table of typed values, WAL
// journal, and every change of a frame written in one transaction.
#pragma once

#include "engine/store/stored_value.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace o17 {

class StoreFile {
public:
    enum class OpenResult {
        Ok,
        Unusable,     ///< the file is not a healthy settings database; moving it aside is safe
        Unavailable,  ///< could not be opened for another reason (locked, no permission); leave it alone
        NotAFile,     ///< a directory, a device, a fifo (or a link to one) stands there; never touch it
    };
    enum class CommitResult { Committed, Busy, Failed };

    StoreFile() = default;
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    /// Opens or creates the database at `path` and checks it; on failure `reason` says why. A
    /// `patient` open waits for another process as long as a start-up may; else as briefly as a
    /// frame's commit.
    OpenResult open(const std::string& path, std::string& reason, bool patient = true);
    /// Opens the database at `path` for reading only (a read-only file or folder, or a file another
    /// process holds); commits fail on it. On failure `reason` says why.
    bool openReadOnly(const std::string& path, std::string& reason);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }

    /// Reads every stored value. Rows that cannot be read are reported and skipped.
    void loadAll(StoredValues& out);
    /// Writes `changes` in one transaction; on anything but Committed the file is as before.
    CommitResult commit(const StoreChanges& changes, std::string& reason);

private:
    OpenResult configure(std::string& reason, bool patient);
    OpenResult checkIntegrity(std::string& reason);
    OpenResult prepareStatements(std::string& reason);
    struct Row {
        const std::string* key;
        const StoredValue* value;
    };
    // Each returns an SQLite result code.
    int writeChanges(const StoreChanges& changes);
    int writeRows(const std::vector<Row>& rows);
    int eraseKey(const std::string& key);
    /// Binds `row` to the parameters offset + 1 to offset + 3 of `stmt`.
    static void bindRow(sqlite3_stmt* stmt, int offset, const Row& row);
    OpenResult classify(int code, const char* what, std::string& reason) const;
    void finalizeStatements();

    sqlite3* db_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* upsertBatch_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace o17
