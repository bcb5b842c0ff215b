// SPDX-License-Identifier: MIT
// Store files the game cannot use as it would like: something other than a file in their place,
// a file that can be read but not written, and a disk that fills up.
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "platform/store.h"
#include "tests/store/store_test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace o17 {
namespace {

namespace fs = std::filesystem;
using test::CommittedView;
using test::logCount;
using test::logHas;
using test::StoreFolder;


/// Runs `body` in a child process (its own limits, its own user) and expects it to pass there.
void expectInChild(const std::function<void()>& body) {
    // EXPECT_EXIT forks, and a failed check in the child never reaches the parent's results, so
    // the exit code has to carry it: 1 if a check failed, 0 if not. An ASSERT in body only leaves
    // body, so the HasFailure test still runs.
    EXPECT_EXIT(
        {
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

/// Hands the folder to an ordinary user and becomes that user: root writes through any permission.
void becomeOrdinaryUser(const fs::path& dir) {
    // Without root the permission bits already bind this process, and it could not give files away
    // anyway.
    if (geteuid() != 0) return;
    const uid_t nobody = 65534;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (chown(e.path().c_str(), nobody, nobody) != 0) std::perror(e.path().c_str());
    // The order matters: chown and setgid need root, so setuid comes last. The chain stops at the
    // first call that fails.
    if (chown(dir.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) std::perror("nobody");
}

/// Lets files written from here on grow to `bytes` at most, as a full disk would, with the write
/// past it failing instead of the signal ending the process. True when the limit is set.
bool limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, RLIM_INFINITY};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

/// A store whose newest values (level `level`, 250 coins) are still in its journal, as a game killed
/// mid-run leaves it; the file itself holds older ones (level 1, 10 coins). The journal's index is
/// gone, as after a reboot.
void makeStoreWithLevel(const std::string& path, int level) {
    ASSERT_TRUE(openStore(path));
    Store::setInt("level", 1);
    Store::setInt("coins", 10);
    closeStore();
    pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        std::string sql = "PRAGMA wal_autocheckpoint=0; INSERT OR REPLACE INTO settings VALUES ('level', 0, " +
                          std::to_string(level) + "), ('coins', 0, 250)";
        _exit(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u) << "the newer values are in the journal";
    // Without its index beside it, a read-only folder cannot take the journal for writing.
    fs::remove(path + "-shm");
}

// make is a plain function pointer, so the lambdas in the table cannot capture and get the store's
// path and folder as arguments.
struct NotAFileCase {
    const char* name;
    void (*make)(const std::string& path, const fs::path& dir);
};

const NotAFileCase kNotAFileCases[] = {
    {"a directory",
     [](const std::string& path, const fs::path&) {
         fs::create_directory(path);
         std::ofstream(path + "/inside.txt") << "keep me";
     }},
    {"a fifo", [](const std::string& path, const fs::path&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"a link to a directory",
     [](const std::string& path, const fs::path& dir) {
         fs::create_directory(dir / "elsewhere");
         fs::create_directory_symlink(dir / "elsewhere", path);
     }},
    {"a link to a device", [](const std::string& path, const fs::path&) { fs::create_symlink("/dev/zero", path); }},
    {"a link to nothing", [](const std::string& path, const fs::path& dir) { fs::create_symlink(dir / "nowhere.db", path); }},
};

TEST(StoreRefusal, SomethingOtherThanAFileIsLeftAloneAndPlayGoesOnInMemory) {
    for (const NotAFileCase& c : kNotAFileCases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const std::string path = folder.file();
        c.make(path, folder.dir);
        // The names in the folder are compared after the open and again after the close, so a side
        // file, a rename or a deletion would show.
        const std::set<std::string> before = folder.names();

        Debug::clear();
        std::string message;
        EXPECT_FALSE(openStore(path, &message));
        EXPECT_NE(message.find("settings store " + path + " cannot be used: "), std::string::npos) << message;
        EXPECT_NE(message.find("left it alone"), std::string::npos) << message;
        EXPECT_EQ(logCount("settings store " + path), 1);
        EXPECT_EQ(folder.names(), before);

        // The refused open still leaves a working Store. The flush here and the close below must
        // not put a file in the folder.
        Store::setInt("level", 2);
        Store::flush();
        EXPECT_EQ(Store::getInt("level"), 2);
        closeStore();
        EXPECT_EQ(folder.names(), before);
    }
    // The loop compares names only, so the directory is made once more to check that the file
    // inside keeps its contents.
    StoreFolder folder;
    NotAFileCase directory = kNotAFileCases[0];
    directory.make(folder.file(), folder.dir);
    openStore(folder.file());
    std::ifstream in(folder.file() + "/inside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

// The values of a store that cannot be written are played with; changes wait until it can be.
void expectReadOnlyPlay(const std::string& path, const std::function<void()>& makeWritable) {
    // Expects a closed store at path with level 7 and 250 coins, and something already in place
    // that stops writing. Unlike a refused store, this one opens with true and gives its warning
    // in message.
    Debug::clear();
    std::string message;
    ASSERT_TRUE(openStore(path, &message));
    EXPECT_NE(message.find("progress will not be saved"), std::string::npos) << message;
    EXPECT_EQ(Store::getInt("level"), 7);
    EXPECT_EQ(Store::getInt("coins"), 250);

    Store::setInt("level", 8);
    // Three frame commits and a flush all meet the obstacle, yet the log may hold one line about
    // the store in total.
    for (int i = 0; i < 3; ++i) commitStoreFrame();
    Store::flush();
    EXPECT_EQ(Store::getInt("level"), 8);
    EXPECT_EQ(logCount("settings store " + path), 1) << "said once";

    // Nothing is set again after this, so the level 8 found later must be the change that was kept
    // waiting.
    makeWritable();
    Store::flush();
    EXPECT_TRUE(logHas("saving works again"));
    closeStore();
    // Reopening shows that the values come from disk. message still holds the first warning, so
    // the check for "" also needs openStore to empty it.
    ASSERT_TRUE(openStore(path, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(Store::getInt("level"), 8);
    EXPECT_EQ(Store::getInt("coins"), 250);
}

TEST(StoreReadOnly, AReadOnlyFileOrFolderIsPlayedWithAndSavedOnceWritable) {
    struct Case {
        const char* name;
        fs::perms folder, file;
    };
    // Without write permission on the folder SQLite can read the store but cannot create its
    // journal files beside it, even though the file itself is writable.
    const fs::perms rx = fs::perms::owner_read | fs::perms::owner_exec;
    const Case cases[] = {
        {"read-only file", fs::perms::owner_all, fs::perms::owner_read},
        {"read-only folder", rx, fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const std::string path = folder.file();
        makeStoreWithLevel(path, 7);
        // Giving up root cannot be undone, so each case does it in a child. There the child owns
        // the files, so the owner bits bind it and it may set them back.
        expectInChild([&] {
            becomeOrdinaryUser(folder.dir);
            fs::permissions(path, c.file);
            fs::permissions(folder.dir, c.folder);
            expectReadOnlyPlay(path, [&] {
                fs::permissions(folder.dir, fs::perms::owner_all);
                fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            });
        });
    }
}

TEST(StoreReadOnly, AFileHeldByAnotherProcessIsPlayedWithAndSavedOnceReleased) {
    StoreFolder folder;
    const std::string path = folder.file();
    makeStoreWithLevel(path, 7);
    auto holder = std::make_unique<CommittedView>(path);
    // In exclusive locking mode SQLite keeps its lock after COMMIT, until the connection closes.
    // That happens when holder is reset.
    ASSERT_EQ(holder->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT OR REPLACE INTO settings VALUES ('theirs', 0, 1); COMMIT"),
              SQLITE_OK);
    expectReadOnlyPlay(path, [&] { holder.reset(); });
}

TEST(StoreReadOnly, ValuesAnotherProcessSavedWhileItHeldTheFileAreNotOverwritten) {
    StoreFolder folder;
    const std::string path = folder.file();
    makeStoreWithLevel(path, 7);
    auto holder = std::make_unique<CommittedView>(path);
    ASSERT_EQ(holder->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"), SQLITE_OK);
    ASSERT_TRUE(openStore(path));
    Store::setInt("level", 8);
    Store::setInt("stars", 3);
    ASSERT_EQ(holder->exec("UPDATE settings SET value = 9 WHERE key = 'level'; "
                           "UPDATE settings SET value = 300 WHERE key = 'coins'"),
              SQLITE_OK);
    holder.reset();
    Debug::clear();
    Store::flush();
    EXPECT_EQ(logCount("1 value(s) another process saved meanwhile are newer and were kept"), 1);
    EXPECT_EQ(Store::getInt("level"), 9);
    EXPECT_EQ(Store::getInt("coins"), 300);
    closeStore();
    ASSERT_TRUE(openStore(path));
    EXPECT_EQ(Store::getInt("level"), 9);
    EXPECT_EQ(Store::getInt("coins"), 300);
    EXPECT_EQ(Store::getInt("stars"), 3) << "this run's other changes are saved";
}

TEST(StoreFullDisk, TheJournalIsEmptiedForSpaceAndEveryFrameIsSaved) {
    StoreFolder folder;
    const std::string path = folder.file();
    makeStoreWithLevel(path, 3);
    expectInChild([&] {
        ASSERT_TRUE(openStore(path));
        Store::flush();
        // 128 KiB: the values fit many times over, the journal of a few dozen frames does not.
        ASSERT_TRUE(limitFileSize(128 << 10));
        Debug::clear();
        for (int frame = 0; frame < 3000; ++frame) {
            Store::setInt("frame", frame);
            Store::setString("note", std::string(300, static_cast<char>('a' + frame % 26)));
            commitStoreFrame();
        }
        EXPECT_EQ(CommittedView(path).value("frame"), "2999");
        EXPECT_EQ(logCount("warning: settings store " + path + ": the disk is full; emptied the journal"), 1);
        EXPECT_EQ(logCount("could not save"), 0);

        // No room even then: said once, kept, and saved when room comes back.
        ASSERT_TRUE(limitFileSize(fs::file_size(path)));
        Store::setString("big", std::string(1 << 20, 'x'));
        for (int i = 0; i < 5; ++i) commitStoreFrame();
        EXPECT_EQ(logCount("could not save"), 1);
        ASSERT_TRUE(limitFileSize(RLIM_INFINITY));
        commitStoreFrame();
        EXPECT_TRUE(logHas("saving works again"));
        EXPECT_EQ(CommittedView(path).value("big")->size(), 1u << 20);
    });
}

TEST(StoreFullDisk, WritesLostOnClosingAreReported) {
    StoreFolder folder;
    const std::string path = folder.file();
    makeStoreWithLevel(path, 3);
    expectInChild([&] {
        ASSERT_TRUE(openStore(path));
        // A file may not grow past its present size: the disk is full.
        ASSERT_TRUE(limitFileSize(fs::file_size(path)));
        Debug::clear();
        Store::setString("big", std::string(1 << 20, 'x'));
        commitStoreFrame();
        EXPECT_EQ(logCount("could not save"), 1);
        Store::setInt("level", 4);
        closeStore();
        EXPECT_TRUE(logHas("settings store " + path + ": 2 unsaved change(s) could not be written on closing and are lost"));
    });
    ASSERT_TRUE(openStore(path));
    EXPECT_EQ(Store::getInt("level"), 3);
}

}  // namespace
}  // namespace o17
