// SPDX-License-Identifier: MIT
// A game process killed at any moment loses at most the writes of the frame it was in, and its
// store file always opens again.
#include "engine/store/store_backend.h"
#include "platform/store.h"
#include "tests/store/store_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

// Starts a separate program that commits a rising counter, kills it at an arbitrary moment and
// compares what it reported through a pipe with what the store file holds afterwards. CrashChild
// owns the process and the read end of the pipe. A test reads for a while, calls killNow, and then
// opens the same file in its own process. It switches to a memory store before the next round
// starts new children on that file.
extern char** environ;

namespace o17 {
namespace {

// A running crash child and the numbers it has reported as committed.
class CrashChild {
public:
    explicit CrashChild(const std::string& storePath) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The pipe ends are close-on-exec, so the child keeps just this duplicate as its stdout;
        // dup2 does not carry the flag over.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = O17_STORE_CRASH_CHILD;
        char* args[] = {program.data(), const_cast<char*>(storePath.c_str()), nullptr};
        int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        // While this process held a write end, the pipe would never report end of file, and the
        // draining loop in killNow would block forever.
        close(fds[1]);
        // posix_spawn returns its error number instead of setting errno.
        if (rc != 0) throw std::runtime_error(std::string("cannot start the crash child: ") + std::strerror(rc));
    }
    ~CrashChild() {
        // killNow leaves pid_ at -1, and kill with -1 would signal every process this user may
        // signal, so it must not run twice.
        if (pid_ > 0) killNow();
        close(readEnd_);
    }

    /// Collects reports until `deadline`.
    void readUntil(std::chrono::steady_clock::time_point deadline) {
        for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            pollfd p{readEnd_, POLLIN, 0};
            // The cast drops fractions: with 0.4 ms left it gives 0, and poll would spin without
            // waiting. Adding 1 makes it sleep, at the price of passing the deadline by about a
            // millisecond.
            if (poll(&p, 1, static_cast<int>(left) + 1) > 0 && !readSome()) return;
        }
    }
    /// Collects reports until the first one or `deadline`: a loaded machine may take long to start a child.
    void readUntilFirstReport(std::chrono::steady_clock::time_point deadline) {
        while (!reported_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{readEnd_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && !readSome()) return;
        }
    }
    void killNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // Numbers written before the kill may still sit in the pipe and count as reported. The
        // child is already reaped, so the loop ends once they are read.
        while (readSome()) {
        }
        killedBySignal_ = WIFSIGNALED(status);
    }
    /// The last number the child reported as committed, or `none`.
    int lastReported(int none) const { return reported_ ? last_ : none; }
    bool killedBySignal() const { return killedBySignal_; }

private:
    // False at end of file.
    bool readSome() {
        char buf[4096];
        ssize_t n = read(readEnd_, buf, sizeof buf);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<size_t>(n));
        // A pipe is a byte stream, so a read can end inside a number. With 10 bytes pending and a
        // 4-byte int, whole is 8: the number at offset 4 becomes last_, and 2 bytes wait for the
        // next read.
        size_t whole = pending_.size() / sizeof(int) * sizeof(int);
        if (whole > 0) {
            std::memcpy(&last_, pending_.data() + whole - sizeof(int), sizeof(int));
            reported_ = true;
            pending_.erase(0, whole);
        }
        return true;
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::string pending_;
    int last_ = 0;
    bool reported_ = false;
    bool killedBySignal_ = false;
};

TEST(StoreCrash, AKilledProcessLosesAtMostItsUnfinishedFrame) {
    test::StoreFolder folder;
    const std::string path = folder.file();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killAfterMs(3, 100);

    int onDisk = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CrashChild child(path);
        child.readUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(rng)));
        child.killNow();
        ASSERT_TRUE(child.killedBySignal()) << "the child ended on its own";
        // A child killed before its first report leaves the number from the previous round as the
        // lower bound, since the file is kept between rounds.
        const int reported = child.lastReported(onDisk);

        std::string message;
        ASSERT_TRUE(openStore(path, &message));
        ASSERT_EQ(message, "");
        const int counter = Store::getInt("counter");
        EXPECT_GE(counter, reported);      // nothing it reported as committed is lost
        // The child commits first and reports second. Killed between committing 42 and writing it,
        // it has reported 41 while the file holds 42.
        EXPECT_LE(counter, reported + 1);  // at most the frame committed just before the kill was unreported
        EXPECT_GE(counter, onDisk);
        if (counter > 0) {
            EXPECT_EQ(Store::getString("frame"), std::to_string(counter));  // a frame is whole
        }
        onDisk = counter;
        openMemoryStore();
    }
    // Without this the test would pass even if no child ever lived long enough to commit.
    EXPECT_GT(onDisk, 0);
    EXPECT_TRUE(folder.namesStartingWith("settings.db.corrupt-").empty());
}

TEST(StoreCrash, TwoProcessesWritingOneFileLeaveItWhole) {
    test::StoreFolder folder;
    const std::string path = folder.file();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CrashChild first(path), second(path);
        first.readUntilFirstReport(std::chrono::steady_clock::now() + std::chrono::seconds(20));
        ASSERT_TRUE(first.lastReported(0) > 0) << "the first child committed nothing in 20 s";
        // Both reads share one deadline. The second starts when the first has used it up, and
        // killNow collects what is still in its pipe.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        first.readUntil(deadline);
        second.readUntil(deadline);
        first.killNow();
        second.killNow();

        std::string message;
        ASSERT_TRUE(openStore(path, &message));
        EXPECT_EQ(message, "");
        // Each commit writes both values, so a mismatch would show a mix of two commits.
        EXPECT_EQ(Store::getString("frame"), std::to_string(Store::getInt("counter")));
        openMemoryStore();
        test::CommittedView disk(path);
        EXPECT_EQ(disk.text("PRAGMA integrity_check"), "ok");
    }
    EXPECT_TRUE(folder.namesStartingWith("settings.db.corrupt-").empty());
}

}  // namespace
}  // namespace o17
