// SPDX-License-Identifier: MIT
// Implements the SQLite file behind the settings store.
#include "engine/store/store_file.h"

#include "platform/log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

namespace o17 {
namespace {

// While opening we may wait for another game process to finish its commit or its recovery.
constexpr int kOpenBusyTimeoutMs = 2000;
// A frame's commit waits only briefly: on contention the writes stay pending for the next frame.
constexpr int kCommitBusyTimeoutMs = 25;
// Rows written by one statement when a frame saves many values.
constexpr size_t kRowsPerBatch = 50;

// The type a value was written with, kept beside it so that an int never reads back as a float.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// Marks a database as a store of this game ("O17S"): a store path that points at another program's
// database must not get our journal and table added.
constexpr int kApplicationId = 0x4f313753;
constexpr const char* kStampApplicationId = "PRAGMA application_id=1328625491";
static_assert(kApplicationId == 1328625491);

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

// Reads the value column of a row as the kind it was stored with; false when it does not fit.
bool readValue(sqlite3_stmt* stmt, StoredValue& out) {
    int kind = sqlite3_column_int(stmt, 1);
    int type = sqlite3_column_type(stmt, 2);
    if (kind == kIntKind && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        out = static_cast<float>(sqlite3_column_double(stmt, 2));
        return true;
    }
    if (kind == kFloatKind && type == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (kind == kStringKind && type == SQLITE_TEXT) {
        out = columnText(stmt, 2);
        return true;
    }
    return false;
}

int stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// False (with the reason) when something other than a regular file stands at `path`. Links are
// followed: a link to a folder is as much a folder to SQLite as the folder itself.
bool regularOrAbsent(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(status)) {
        reason = "it is a link to nothing (" + fs::read_symlink(path, ec).string() + "), and no file is made where it points";
        return false;
    }
    if (!fs::exists(status) || fs::is_regular_file(status)) return true;
    reason = fs::is_directory(status) ? "it is a directory, not a file" : "it is not a regular file (a device, a fifo or a socket)";
    return false;
}

// A copy of a database file and its journal in a folder only we can read, removed with the copy.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::string& original) {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "outpost-store-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) {
            error_ = "no private folder for a copy: " + std::string(std::strerror(errno));
            return;
        }
        dir_ = pattern;
        path_ = dir_ + "/store.db";
        for (const char* suffix : {"", "-wal"}) {
            if (*suffix && !fs::exists(original + suffix, ec)) continue;
            fs::copy_file(original + suffix, path_ + suffix, ec);
            if (ec) {
                error_ = "cannot copy " + original + suffix + ": " + ec.message();
                return;
            }
        }
    }
    ~PrivateCopy() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    std::string dir_, path_, error_;
};

bool outOfSpace(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

}  // namespace

StoreFile::~StoreFile() { close(); }

StoreFile::OpenResult StoreFile::open(const std::string& path, std::string& reason, bool patient) {
    close();
    path_ = path;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!regularOrAbsent(path, reason)) return OpenResult::NotAFile;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    OpenResult result = rc == SQLITE_OK ? configure(reason, patient) : classify(rc, "open", reason);
    if (result == OpenResult::Ok) result = checkIntegrity(reason);
    if (result == OpenResult::Ok) result = prepareStatements(reason);
    if (result != OpenResult::Ok) close();
    return result;
}

StoreFile::OpenResult StoreFile::openReadOnly(const std::string& path, std::string& reason) {
    close();
    path_ = path;
    if (!regularOrAbsent(path, reason)) return OpenResult::NotAFile;
    // The newest values may sit in the journal a killed game left; reading the file alone would show
    // older ones, and they would later be written over the newer. A copy of the file with its
    // journal, opened in a private folder, replays the journal without touching the original.
    PrivateCopy copy(path);
    sqlite3* source = nullptr;
    int rc = copy.ok() ? sqlite3_open_v2(copy.path().c_str(), &source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                         nullptr)
                       : SQLITE_CANTOPEN;
    OpenResult result = OpenResult::Unavailable;
    if (rc == SQLITE_OK) {
        db_ = source;
        result = checkOwnership(reason, false);
        db_ = nullptr;
        if (result == OpenResult::Ok) result = copyIntoMemory(source, reason);
    } else {
        reason = "cannot read the database: " + (copy.ok() ? std::string(sqlite3_errstr(rc)) : copy.error());
    }
    sqlite3_close_v2(source);
    if (result == OpenResult::Ok) {
        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &selectAll_, nullptr);
        if (rc != SQLITE_OK) result = classify(rc, "read", reason);
    }
    if (result != OpenResult::Ok) {
        close();
        return result;
    }
    readOnly_ = true;
    return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::copyIntoMemory(sqlite3* source, std::string& reason) {
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "read", reason);
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    if (!backup) return classify(sqlite3_errcode(db_), "read", reason);
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        reason = std::string("cannot read the database: ") + sqlite3_errstr(rc);
        int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Unusable : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::configure(std::string& reason, bool patient) {
    sqlite3_busy_timeout(db_, patient ? kOpenBusyTimeoutMs : kCommitBusyTimeoutMs);
    // SQLite quietly opens a file it may not write for reading only; every commit would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    // Before anything is written: another program's database must be left as it is.
    OpenResult owned = checkOwnership(reason, true);
    if (owned != OpenResult::Ok) return owned;
#ifdef __EMSCRIPTEN__
    // The page has one thread and no shared memory: a rollback journal, in memory, as the file
    // itself is in memory until the page copies it to IndexedDB after a commit.
    const char* pragmas = "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;";
#else
    // WAL lets a second game process read while we write, and a killed process never leaves a
    // half-written file. NORMAL sync keeps every commit across a killed process without an fsync
    // per frame; only a power cut may lose the last few frames. The journal is cut back after each
    // checkpoint, so it does not keep the disk space of a burst.
    const char* pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576;";
#endif
    int rc = sqlite3_exec(db_, pragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "set up", reason);
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "create the table of", reason);
    return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::checkOwnership(std::string& reason, bool stamp) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &query, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(query);
    const int id = rc == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
    sqlite3_finalize(query);
    if (rc != SQLITE_ROW) return classify(rc, "read", reason);
    if (id == kApplicationId) return OpenResult::Ok;
    if (id != 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(id));
        reason = std::string("it is another program's database (application id 0x") + hex + ")";
        return OpenResult::NotOurs;
    }
    // No id: a new file, or a store of ours from before the id, holds our table or nothing at all.
    rc = sqlite3_prepare_v2(db_, "SELECT type || ' ' || name FROM sqlite_master", -1, &query, nullptr);
    std::string foreign;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            std::string entry = columnText(query, 0);
            if (entry != "table settings" && foreign.empty()) foreign = entry;
        }
    }
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return classify(rc, "read", reason);
    if (!foreign.empty() || !hasOurColumns()) {
        reason = "it is another program's database (it holds " + (foreign.empty() ? "a settings table of another shape" : foreign) + ")";
        return OpenResult::NotOurs;
    }
    if (!stamp) return OpenResult::Ok;
    rc = sqlite3_exec(db_, kStampApplicationId, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult::Ok : classify(rc, "mark", reason);
}

bool StoreFile::hasOurColumns() {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')", -1, &query,
                                nullptr);
    std::string columns = rc == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW ? columnText(query, 0) : "?";
    sqlite3_finalize(query);
    return columns.empty() || columns == "key,kind,value";
}

StoreFile::OpenResult StoreFile::checkIntegrity(std::string& reason) {
    sqlite3_stmt* check = nullptr;
    // The full check: the quick one passes rows out of key order, and a write to such a table adds
    // a second row under a key that already has one, so the next start reads the older value.
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "check", reason);
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? columnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return classify(rc, "check", reason);
    if (verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::prepareStatements(std::string& reason) {
    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    std::string upsertBatchSql = "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)";
    for (size_t i = 1; i < kRowsPerBatch; ++i) upsertBatchSql += ", (?, ?, ?)";
    const Statement statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)"},
        {&upsertBatch_, upsertBatchSql.c_str()},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM settings"},
        {&selectAll_, "SELECT key, kind, value FROM settings"},
    };
    for (const Statement& s : statements) {
        int rc = sqlite3_prepare_v2(db_, s.sql, -1, s.slot, nullptr);
        // A plain SQL error here means a table of another shape: a database, but not ours.
        if (rc == SQLITE_ERROR) {
            reason = std::string("it is not a settings database (") + sqlite3_errmsg(db_) + ")";
            return OpenResult::Unusable;
        }
        if (rc != SQLITE_OK) return classify(rc, "read", reason);
    }
    sqlite3_busy_timeout(db_, kCommitBusyTimeoutMs);
    return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::classify(int code, const char* what, std::string& reason) const {
    reason = std::string("cannot ") + what + " the database: " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Unusable : OpenResult::Unavailable;
}

void StoreFile::finalizeStatements() {
    for (sqlite3_stmt** s :
         {&begin_, &commit_, &rollback_, &upsert_, &upsertBatch_, &erase_, &eraseAll_, &selectAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void StoreFile::close() {
    finalizeStatements();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

void StoreFile::loadAll(StoredValues& out) {
    if (!db_) return;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string key = columnText(selectAll_, 0);
        StoredValue value;
        if (readValue(selectAll_, value))
            out[key] = std::move(value);
        else
            Debug::error("settings store " + path_ + ": key \"" + key + "\" holds an unreadable value; ignored");
    }
    if (rc != SQLITE_DONE) Debug::error("settings store " + path_ + ": reading stopped early: " + sqlite3_errmsg(db_));
    sqlite3_reset(selectAll_);
}

StoreFile::CommitResult StoreFile::commit(const StoreChanges& changes, std::string& reason) {
    if (readOnly_) reason = "it can only be read";
    if (!db_ || readOnly_) return CommitResult::Failed;
    int rc = tryCommit(changes, reason);
    // The journal only grows until a checkpoint, and a checkpoint follows only a commit that
    // worked: on a full disk every later commit would fail. Emptied, it has room again.
    if (outOfSpace(rc)) {
        releaseJournal();
        rc = tryCommit(changes, reason);
    }
    if (rc == SQLITE_OK) return CommitResult::Committed;
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED ? CommitResult::Busy : CommitResult::Failed;
}

void StoreFile::releaseJournal() {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (toldFull_) return;
    toldFull_ = true;
    Debug::warning("settings store " + path_ + ": the disk is full; " +
                  (rc == SQLITE_OK ? "emptied the journal into the file to make room"
                                   : std::string("could not empty the journal: ") + sqlite3_errmsg(db_)));
}

int StoreFile::tryCommit(const StoreChanges& changes, std::string& reason) {
    int rc = stepOnce(begin_);
    if (rc == SQLITE_OK) {
        rc = writeChanges(changes);
        if (rc == SQLITE_OK) rc = stepOnce(commit_);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
        }
    } else {
        reason = sqlite3_errmsg(db_);
    }
    return rc;
}

int StoreFile::writeChanges(const StoreChanges& changes) {
    int rc = changes.eraseAll ? stepOnce(eraseAll_) : SQLITE_OK;
    std::vector<Row> rows;
    rows.reserve(changes.keys.size());
    for (auto it = changes.keys.begin(); rc == SQLITE_OK && it != changes.keys.end(); ++it) {
        if (it->second)
            rows.push_back({&it->first, &*it->second});
        else
            rc = eraseKey(it->first);
    }
    return rc == SQLITE_OK ? writeRows(rows) : rc;
}

// Many rows per statement: a frame that saves a lot pays the statement overhead once per batch.
int StoreFile::writeRows(const std::vector<Row>& rows) {
    size_t next = 0;
    int rc = SQLITE_OK;
    for (; rc == SQLITE_OK && rows.size() - next >= kRowsPerBatch; next += kRowsPerBatch) {
        for (size_t i = 0; i < kRowsPerBatch; ++i) bindRow(upsertBatch_, static_cast<int>(i * 3), rows[next + i]);
        rc = stepOnce(upsertBatch_);
    }
    for (; rc == SQLITE_OK && next < rows.size(); ++next) {
        bindRow(upsert_, 0, rows[next]);
        rc = stepOnce(upsert_);
    }
    return rc;
}

void StoreFile::bindRow(sqlite3_stmt* stmt, int offset, const Row& row) {
    const std::string& key = *row.key;
    sqlite3_bind_text(stmt, offset + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(row.value)) {
        sqlite3_bind_int(stmt, offset + 2, kIntKind);
        sqlite3_bind_int(stmt, offset + 3, *i);
    } else if (const float* f = std::get_if<float>(row.value)) {
        sqlite3_bind_int(stmt, offset + 2, kFloatKind);
        sqlite3_bind_double(stmt, offset + 3, *f);
    } else {
        const std::string& s = std::get<std::string>(*row.value);
        sqlite3_bind_int(stmt, offset + 2, kStringKind);
        sqlite3_bind_text(stmt, offset + 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

int StoreFile::eraseKey(const std::string& key) {
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return stepOnce(erase_);
}

}  // namespace o17
