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
        NotOurs,      ///< another program's database; never touch it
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
    /// Reads the database at `path` as it stands with its journal (a read-only file or folder, or a
    /// file another process holds): a copy is taken into memory and the file is never written;
    /// commits fail on it. On failure `reason` says why, and the result says whether it may be
    /// moved aside or must be left alone.
    OpenResult openReadOnly(const std::string& path, std::string& reason);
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
    /// Whether the open database is ours: it carries our application id, or (from before the id)
    /// holds nothing but our table and is stamped now when `stamp`.
    OpenResult checkOwnership(std::string& reason, bool stamp);
    bool hasOurColumns();
    /// Puts a copy of `source` in a database in memory, which becomes this file's.
    OpenResult copyIntoMemory(sqlite3* source, std::string& reason);
    /// Empties the journal into the file and cuts it back, after a write that failed for space.
    void releaseJournal();
    OpenResult checkIntegrity(std::string& reason);
    OpenResult prepareStatements(std::string& reason);
    struct Row {
        const std::string* key;
        const StoredValue* value;
    };
    // Each returns an SQLite result code.
    int tryCommit(const StoreChanges& changes, std::string& reason);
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
    bool toldFull_ = false;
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
