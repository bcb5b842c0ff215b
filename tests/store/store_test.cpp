// SPDX-License-Identifier: MIT
// The settings store: typed values, one commit per frame, flush, deletion, damaged files and a
// second process holding the file.
#include "platform/store.h"
#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <variant>

namespace o17 {
namespace {

using test::CommittedView;
using test::logCount;
using test::logHas;
using test::StoreFolder;
using Written = std::variant<int, float, std::string>;

// Exercises the settings store through Store's static calls and checks the outcome from three
// sides: the store's own reads, the same reads after closeStore and a fresh openStore, and a
// CommittedView that sees the file through its own SQLite connection. The open store is state
// shared by the whole process, so each test opens the one it needs and StoreFolder's destructor
// switches back to memory. A write is readable at once but reaches the file with commitStoreFrame,
// Store::flush or closeStore. The damaged and foreign files are prepared first, as raw bytes or
// SQL, and then handed to openStore.
struct TypedCase {
    std::string key;
    Written value;
};

// Keys must be unique, because a test compares the file's row count with the size of this list.
// Values must differ from the fallbacks in expectReadsAsWritten (7, 7.5f, "dflt"), or a failed
// read would look like a good one.
const std::vector<TypedCase>& typedCases() {
    static const std::vector<TypedCase> cases = {
        {"level", 17},
        {"Level", INT_MIN},  // keys are case-sensitive: a different key from "level"
        {"score", INT_MAX},
        {"zero", 0},
        {"FireX", 0.1f},
        {"FireY", -1234.5f},
        {"FireZ", 1e30f},
        {"far", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"Customized1", std::string("true")},
        {"Customized2", std::string("")},
        {"digits", std::string("5")},  // a string, never an int
        {"quote", std::string("it's'); DROP TABLE settings; --")},
        {"'); DROP TABLE settings; --", 3},
        {"", std::string("empty key")},
        {"unicode", std::string("na\xc3\xafve \xe2\x9c\x93")},
        {"nul", std::string("a\0b", 3)},
    };
    return cases;
}

// Each read of another type than the one written yields the reader's default.
void expectReadsAsWritten(const TypedCase& c) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    // One of the three pointers is set and the other two are null. For "score", i points to
    // INT_MAX, so getInt must give that while getFloat gives 7.5f and getString gives "dflt".
    const int* i = std::get_if<int>(&c.value);
    const float* f = std::get_if<float>(&c.value);
    const std::string* s = std::get_if<std::string>(&c.value);
    EXPECT_TRUE(Store::hasKey(c.key));
    EXPECT_EQ(Store::getInt(c.key, 7), i ? *i : 7);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even on a correct read.
    if (f && std::isnan(*f))
        EXPECT_TRUE(std::isnan(Store::getFloat(c.key, 7.5f)));
    else
        EXPECT_EQ(Store::getFloat(c.key, 7.5f), f ? *f : 7.5f);
    // Compares whole std::strings, length included, so a value cut at its embedded NUL would fail.
    EXPECT_EQ(Store::getString(c.key, "dflt"), s ? *s : "dflt");
}

void writeCase(const TypedCase& c) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The constexpr tests discard the setters of the other types; with a plain if, setInt
            // would have to compile for a std::string too.
            if constexpr (std::is_same_v<T, int>) Store::setInt(c.key, v);
            if constexpr (std::is_same_v<T, float>) Store::setFloat(c.key, v);
            if constexpr (std::is_same_v<T, std::string>) Store::setString(c.key, v);
        },
        c.value);
}


// A file that cannot be opened reads as an empty string, without an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file on
// return. Earlier content is truncated.
void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(Store, TypedValuesInMemoryAndAfterReopen) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    for (const TypedCase& c : typedCases()) writeCase(c);
    // Reading starts after the last write, so a key that overwrote another, such as "Level" over
    // "level", would show.
    for (const TypedCase& c : typedCases()) expectReadsAsWritten(c);
    closeStore();

    std::string message;
    ASSERT_TRUE(openStore(folder.file(), &message));
    EXPECT_EQ(message, "");
    for (const TypedCase& c : typedCases()) expectReadsAsWritten(c);
    CommittedView view(folder.file());
    // One row per case: no key was dropped or merged, and the keys and values that contain SQL
    // were stored as data.
    EXPECT_EQ(view.rows(), static_cast<int>(typedCases().size()));
}

TEST(Store, AbsentKeysAndRetypedKeysReadAsTheDefault) {
    openMemoryStore();
    EXPECT_FALSE(Store::hasKey("missing"));
    EXPECT_EQ(Store::getInt("missing"), 0);
    EXPECT_EQ(Store::getFloat("missing"), 0.0f);
    EXPECT_EQ(Store::getString("missing"), "");
    EXPECT_EQ(Store::getInt("missing", 1), 1);

    // The last write decides the type.
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    Store::setInt("k", 3);
    Store::setFloat("k", 2.5f);
    closeStore();
    ASSERT_TRUE(openStore(folder.file()));
    // The int 3 written first must not come back, not even from the file: the key now holds a
    // float, so getInt falls to its default.
    EXPECT_EQ(Store::getInt("k", -1), -1);
    EXPECT_EQ(Store::getFloat("k"), 2.5f);
}

TEST(Store, WithoutAFileTheStoreKeepsValuesInMemory) {
    openMemoryStore();
    // Commits are counted from here, so those of earlier tests do not matter.
    int commits = storeCommitCount();
    Store::setInt("a", 4);
    commitStoreFrame();
    Store::flush();
    EXPECT_EQ(Store::getInt("a"), 4);
    EXPECT_EQ(storeCommitCount(), commits);
    // Opening a memory store again starts empty; nothing carries over from the one before.
    openMemoryStore();
    EXPECT_FALSE(Store::hasKey("a"));
}

TEST(Store, AFramesWritesReachTheFileInOneCommitAtFrameEnd) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    // The view opens without SQLITE_OPEN_CREATE, so this throws unless openStore has already
    // created the file.
    CommittedView disk(folder.file());
    EXPECT_EQ(disk.text("PRAGMA journal_mode"), "wal");

    int commits = storeCommitCount();
    Store::setInt("a", 1);
    Store::setFloat("b", 2.5f);
    Store::setString("c", "three");
    // The second write to "a" in the same frame: both end up in the one commit, and the file gets
    // 4.
    Store::setInt("a", 4);
    EXPECT_EQ(Store::getInt("a"), 4);  // reads see writes at once
    EXPECT_FALSE(disk.value("a"));     // the file only at frame end
    commitStoreFrame();
    EXPECT_EQ(storeCommitCount(), commits + 1);
    EXPECT_EQ(disk.value("a"), "4");
    EXPECT_EQ(disk.value("b"), "2.5");
    EXPECT_EQ(disk.value("c"), "three");

    commitStoreFrame();  // a frame that wrote nothing commits nothing
    EXPECT_EQ(storeCommitCount(), commits + 1);

    // The engine's frame ends with the commit.
    Store::setInt("viaFrame", 9);
    // No commitStoreFrame here: frame() has to commit by itself, which makes the second commit
    // since the count was taken.
    World::get().frame(0.016f);
    EXPECT_EQ(disk.value("viaFrame"), "9");
    EXPECT_EQ(storeCommitCount(), commits + 2);
}

TEST(Store, FlushCommitsAtOnce) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    CommittedView disk(folder.file());
    int commits = storeCommitCount();
    Store::setInt("level", 3);
    Store::flush();
    EXPECT_EQ(disk.value("level"), "3");
    EXPECT_EQ(storeCommitCount(), commits + 1);
}

TEST(Store, DeleteKeyAndDeleteAllReachTheFileAtTheNextCommit) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    CommittedView disk(folder.file());
    Store::setInt("a", 1);
    Store::setInt("b", 2);
    Store::setString("Customized1", "true");
    commitStoreFrame();

    Store::deleteKey("a");
    EXPECT_FALSE(Store::hasKey("a"));
    EXPECT_EQ(Store::getInt("a", 5), 5);
    // The deletion is still pending, so the other connection goes on seeing the old row.
    EXPECT_EQ(disk.value("a"), "1");
    commitStoreFrame();
    EXPECT_FALSE(disk.value("a"));

    // A wipe and a write in the same frame: only the write is left.
    Store::deleteAll();
    EXPECT_FALSE(Store::hasKey("b"));
    EXPECT_FALSE(Store::hasKey("Customized1"));
    Store::setInt("after", 1);
    // Still the rows "b" and "Customized1": neither the wipe nor the write of "after" has been
    // committed.
    EXPECT_EQ(disk.rows(), 2);
    commitStoreFrame();
    // The commit has to apply the wipe before the write; the other way round, "after" would be
    // wiped too and 0 rows remain.
    EXPECT_EQ(disk.rows(), 1);
    EXPECT_EQ(disk.value("after"), "1");

    Store::deleteAll();
    // A wipe with no write after it must count as a change, or flush would leave the row in place.
    Store::flush();
    EXPECT_EQ(disk.rows(), 0);
    closeStore();
    ASSERT_TRUE(openStore(folder.file()));
    EXPECT_FALSE(Store::hasKey("after"));
}

// A real store file with enough rows to span many pages.
void makeLargeStore(const std::string& path) {
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(openStore(path));
    for (int i = 0; i < 400; ++i) Store::setString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    // The damage that follows edits the file directly, so the store must have let go of it.
    closeStore();
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string randomBytes(size_t n) {
    std::mt19937 rng(17);
    std::string bytes(n, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    return bytes;
}

// `damage` gets a path in an empty folder and must create the file itself. Its lambdas capture
// nothing, which lets them convert to a plain function pointer.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
};

const DamageCase kDamageCases[] = {
    {"random bytes", [](const std::string& path) { writeAll(path, randomBytes(8192)); }},
    {"truncated to half",
     [](const std::string& path) {
         makeLargeStore(path);
         // The header at the start survives, but pages it accounts for are gone.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"rows out of key order (a write would add a second row for a key)",
     [](const std::string& path) {
         makeLargeStore(path);
         std::string bytes = readAll(path);
         // "key0", the first key, becomes "kez0", after every other.
         for (size_t at = bytes.find("key0"); at != std::string::npos; at = bytes.find("key0", at)) bytes[at + 2] = 'z';
         writeAll(path, bytes);
     }},
    {"truncated inside the header",
     [](const std::string& path) {
         makeLargeStore(path);
         // SQLite's header takes 100 bytes, so not even that is whole.
         std::filesystem::resize_file(path, 60);
     }},
};

TEST(Store, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const std::string path = folder.file();
        c.damage(path);
        // Kept to prove that the file moved aside is byte for byte the damaged one.
        const std::string before = readAll(path);

        Debug::clear();
        std::string message;
        ASSERT_TRUE(openStore(path, &message));
        EXPECT_NE(message.find("moved it to " + path + ".corrupt-"), std::string::npos) << message;
        EXPECT_TRUE(logHas("error: settings store " + path + " was not usable"));

        std::set<std::string> aside = folder.namesStartingWith("settings.db.corrupt-");
        // An ASSERT, because the next line dereferences the first name.
        ASSERT_EQ(aside.size(), 1u);
        const std::string moved = folder.file(*aside.begin());
        EXPECT_EQ(readAll(moved), before);

        // The fresh store is empty, works and keeps what is written to it.
        EXPECT_FALSE(Store::hasKey("key1"));
        Store::setInt("level", 5);
        closeStore();
        ASSERT_TRUE(openStore(path, &message));
        // `message` still held the text of the first open, so this also requires openStore to
        // clear it.
        EXPECT_EQ(message, "");
        EXPECT_EQ(Store::getInt("level"), 5);
        EXPECT_EQ(folder.namesStartingWith("settings.db.corrupt-").size(), 1u);
    }
}

// A database made by `sql` through a connection of its own.
void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before returning, so callers can compare the file's bytes without a connection open
    // on it.
    sqlite3_close(db);
}

int applicationId(const std::string& path) { return CommittedView(path).queryInt("PRAGMA application_id"); }

TEST(Store, AnotherProgramsDatabaseIsLeftAlone) {
    struct Case {
        const char* name;
        const char* sql;
        // The part of the message that names the reason. For the first case 1234 is 0x4d2, printed
        // with eight digits.
        const char* why;
    };
    const Case cases[] = {
        {"its own application id", "PRAGMA application_id=1234; CREATE TABLE settings (key, kind, value)",
         "application id 0x000004d2"},
        {"tables of its own", "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('ann')", "table users"},
        {"a settings table of another shape", "CREATE TABLE settings (name TEXT, value)",
         "a settings table of another shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const std::string path = folder.file();
        makeDatabase(path, c.sql);
        const std::string before = readAll(path);
        // Both passes use the same file, so the second also depends on the first having left it
        // unchanged.
        for (bool readOnly : {false, true}) {
            std::filesystem::permissions(path, readOnly ? std::filesystem::perms::owner_read
                                                        : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            Debug::clear();
            std::string message;
            EXPECT_FALSE(openStore(path, &message));
            EXPECT_NE(message.find("settings store " + path + " cannot be used: it is another program's database ("),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
            // A write after the refusal, followed by a close, must not find its way into the other
            // program's file.
            Store::setInt("level", 2);
            closeStore();
            EXPECT_EQ(readAll(path), before);
            // No journal, index or ".corrupt-" copy may be left beside the database either.
            EXPECT_EQ(folder.names(), std::set<std::string>{"settings.db"});
        }
    }
}

TEST(Store, ANewStoreIsMarkedAsOursAndAnOldOneIsMarkedWhenOpened) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    closeStore();
    EXPECT_EQ(applicationId(folder.file()), 0x4f313753);

    const std::string old = folder.file("old.db");
    // The table has the store's shape but no application id was set, so SQLite reports 0 until
    // openStore marks the file.
    makeDatabase(old, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                      "WITHOUT ROWID; INSERT INTO settings VALUES ('level', 0, 6)");
    std::string message;
    ASSERT_TRUE(openStore(old, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(Store::getInt("level"), 6);
    closeStore();
    EXPECT_EQ(applicationId(old), 0x4f313753);
}

TEST(Store, WhenNoFileCanBeUsedTheStoreStaysInMemory) {
    StoreFolder folder;
    writeAll(folder.file("blocker"), "not a folder");
    // The parent in this path is a regular file, so the store can be neither opened nor created,
    // whatever the user's rights.
    const std::string path = folder.file("blocker/settings.db");

    Debug::clear();
    std::string message;
    EXPECT_FALSE(openStore(path, &message));
    EXPECT_NE(message.find("kept in memory only"), std::string::npos) << message;
    EXPECT_TRUE(logHas("error: settings store " + path + " cannot be opened"));
    EXPECT_EQ(readAll(folder.file("blocker")), "not a folder");

    Store::setInt("level", 2);
    // With no file behind the store, a commit must keep the value rather than drop it.
    commitStoreFrame();
    EXPECT_EQ(Store::getInt("level"), 2);
}

TEST(Store, UnreadableRowsAreReportedAndSkipped) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    Store::setInt("level", 3);
    closeStore();
    {
        // The block closes this connection before the store opens the file again.
        CommittedView editor(folder.file());
        // One row per fault: a kind the store does not know, an int above INT_MAX (2147483647),
        // and text under the kind used for ints.
        ASSERT_EQ(editor.exec("INSERT INTO settings VALUES ('odd kind', 9, 1), ('too big', 0, 9999999999), "
                              "('int as text', 0, 'seven')"),
                  SQLITE_OK);
    }
    Debug::clear();
    std::string message;
    // Bad rows do not make the file unusable: it opens without a message and the good row is still
    // read.
    ASSERT_TRUE(openStore(folder.file(), &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(Store::getInt("level"), 3);
    for (const char* key : {"odd kind", "too big", "int as text"}) {
        EXPECT_FALSE(Store::hasKey(key)) << key;
        EXPECT_TRUE(logHas("error: settings store " + folder.file() + ": key \"" + key +
                           "\" holds an unreadable value; ignored"))
            << key;
    }
}

TEST(Store, ACommitBlockedByAnotherProcessIsRetriedWithoutLosingWrites) {
    StoreFolder folder;
    ASSERT_TRUE(openStore(folder.file()));
    Store::setInt("a", 1);
    commitStoreFrame();

    CommittedView other(folder.file());
    // IMMEDIATE takes SQLite's write lock at once, so the store's commits fail until the COMMIT
    // below, while its reads go on.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.exec("INSERT INTO settings (key, kind, value) VALUES ('theirs', 0, 9)"), SQLITE_OK);

    Debug::clear();
    int commits = storeCommitCount();
    Store::setInt("a", 2);
    Store::setString("s", "x");
    commitStoreFrame();
    commitStoreFrame();
    EXPECT_EQ(storeCommitCount(), commits);
    EXPECT_EQ(Store::getInt("a"), 2);
    EXPECT_EQ(logCount("could not save"), 1);  // reported once, not every frame

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    commitStoreFrame();
    // One commit carries everything that waited through the two blocked frames.
    EXPECT_EQ(storeCommitCount(), commits + 1);
    EXPECT_TRUE(logHas("saving works again"));
    EXPECT_EQ(other.value("a"), "2");
    EXPECT_EQ(other.value("s"), "x");
    // The retry adds its own changes to what the other connection saved instead of replacing it.
    EXPECT_EQ(other.value("theirs"), "9");
    EXPECT_EQ(other.text("PRAGMA quick_check"), "ok");
}

}  // namespace
}  // namespace o17
