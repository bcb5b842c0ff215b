// SPDX-License-Identifier: MIT
// Test fixtures for the settings store: a store file in a temporary folder, and a second
// connection to that file that sees only what has been committed (as another process would).
#pragma once

#include "engine/store/store_backend.h"
#include "platform/log.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace o17::test {

/// Whether a debug log line contains `part`, and how many do.
inline int logCount(const std::string& part) {
    int n = 0;
    for (const std::string& line : Debug::lines()) n += line.find(part) != std::string::npos;
    return n;
}
inline bool logHas(const std::string& part) { return logCount(part) > 0; }

/// A fresh temporary folder for store files. The store goes back to memory and the folder is
/// removed when it ends.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "o17-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~StoreFolder() {
        openMemoryStore();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    std::string file(const std::string& name = "settings.db") const { return (dir / name).string(); }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }
    /// The names in the folder that start with `prefix`.
    std::set<std::string> namesStartingWith(const std::string& prefix) const {
        std::set<std::string> out;
        for (const std::string& n : names())
            if (n.rfind(prefix, 0) == 0) out.insert(n);
        return out;
    }

    std::filesystem::path dir;
};

/// Reads a store file through a connection of its own.
class CommittedView {
public:
    explicit CommittedView(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~CommittedView() { sqlite3_close_v2(db_); }
    CommittedView(const CommittedView&) = delete;
    CommittedView& operator=(const CommittedView&) = delete;

    /// The committed value under `key` as text, if any.
    std::optional<std::string> value(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(s);
        return out;
    }
    int rows() { return queryInt("SELECT count(*) FROM settings"); }
    std::string text(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        return out;
    }
    int queryInt(const char* sql) { return std::stoi(text(sql)); }
    /// Runs `sql`; its SQLite result code.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace o17::test
