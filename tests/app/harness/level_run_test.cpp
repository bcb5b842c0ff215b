// SPDX-License-Identifier: MIT
// `outpost --level N` through the real executable: it starts in the chosen level and plays on a
// scratch copy of the stored progress, so the player's real store is left as it was.
#include "engine/store/store_backend.h"
#include "platform/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output and error
    std::string log;  // the run's log file: the game's own debug lines go there, not to the terminal
};

/// A data folder of its own for each test, removed afterwards.
class DataDir {
public:
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "o17-level-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    std::string store() const { return (dir_ / "settings.db").string(); }
    std::string path() const { return dir_.string(); }

    RunResult outpost(const std::string& flags) const {
        std::string cmd = "XDG_STATE_HOME='" + path() + "/state' TMPDIR='" + path() + "' " +
                          std::string(O17_OUTPOST_BIN) + " --headless --scenes '" + O17_SOURCE_DIR +
                          "/scenes' --data-dir '" + path() + "' " + flags + " 2>&1";
        RunResult run;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return run;
        char buf[4096];
        while (fgets(buf, sizeof buf, pipe)) run.out += buf;
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream log(dir_ / "state" / "outpost17" / "outpost.log");
        run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        return run;
    }

private:
    fs::path dir_;
};

void writeProgress(const std::string& path, int level, int unlocked, int score) {
    openStore(path);
    Store::setInt("level", level);
    Store::setInt("levelUnlock", unlocked);
    Store::setInt("score", score);
    closeStore();
}

TEST(LevelRunTest, PlaysTheChosenLevelAndLeavesTheRealStoreAlone) {
    DataDir data;
    writeProgress(data.store(), 3, 4, 1234);
    RunResult run = data.outpost("--level 12 --frames 30");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.log.find("level 12"), std::string::npos) << run.log;

    openStore(data.store());
    EXPECT_EQ(Store::getInt("level"), 3);
    EXPECT_EQ(Store::getInt("levelUnlock"), 4);
    EXPECT_EQ(Store::getInt("score"), 1234);
    closeStore();
    // The scratch copy went with the run.
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find("outpost17-scratch"), std::string::npos) << entry.path();
}

/// The scratch folder of a running game in `dir`, once it is there (else empty).
fs::path waitForScratch(const std::string& dir) {
    for (int i = 0; i < 400; ++i) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("outpost17-scratch", 0) == 0 && fs::exists(e.path() / "settings.db"))
                return e.path();
        usleep(25000);
    }
    return {};
}

// The scratch copy holds the player's progress: only they may read it, and a game ended by a
// signal takes it away too.
TEST(LevelRunTest, TheScratchCopyIsPrivateAndGoesWhenASignalEndsTheGame) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        DataDir data;
        writeProgress(data.store(), 3, 5, 100);
        fs::permissions(data.store(), fs::perms(0644));
        pid_t game = fork();
        if (game == 0) {
            setenv("TMPDIR", data.path().c_str(), 1);
            setenv("XDG_STATE_HOME", (data.path() + "/state").c_str(), 1);
            std::string scenes = std::string(O17_SOURCE_DIR) + "/scenes";
            execl(O17_OUTPOST_BIN, O17_OUTPOST_BIN, "--headless", "--level", "3", "--scenes", scenes.c_str(),
                  "--data-dir", data.path().c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        fs::path scratch = waitForScratch(data.path());
        ASSERT_FALSE(scratch.empty());
        EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(fs::status(scratch / "settings.db").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        kill(game, sig);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        EXPECT_FALSE(fs::exists(scratch));
    }
}

TEST(LevelRunTest, ReadsTheStoredProgressIntoTheScratchCopy) {
    DataDir data;
    writeProgress(data.store(), 1, 17, 777);
    openStore(data.store());
    Store::setInt("weapons", 4);
    closeStore();
    RunResult run = data.outpost("--level 17 --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.log.find("level 17"), std::string::npos) << run.log;
    // The weapons log the purchase key they read from the store.
    EXPECT_NE(run.log.find("value: 4"), std::string::npos) << run.log;
}

// A measured run presses START itself: its figures are of the level being played. Level 2's clock
// runs out 31 s after START, so within 2000 frames the level is lost; a held level still waits.
TEST(LevelRunTest, AMeasuredRunPressesStartAndTheLevelRuns) {
    DataDir measured, unmeasured;
    RunResult run = measured.outpost("--level 2 --stats --frames 2000");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.log.find("Game Over Fun"), std::string::npos) << run.log;
    RunResult held = unmeasured.outpost("--level 2 --frames 2000");
    ASSERT_EQ(held.exitCode, 0) << held.out;
    EXPECT_EQ(held.log.find("Game Over Fun"), std::string::npos) << held.log;
}

TEST(LevelRunTest, ALevelOutsideOneToSeventeenIsRefused) {
    DataDir data;
    for (const char* level : {"0", "18", "-3", "four"}) {
        RunResult run = data.outpost(std::string("--level ") + level + " --frames 5");
        EXPECT_EQ(run.exitCode, 2) << level << ": " << run.out;
        EXPECT_NE(run.out.find("--level"), std::string::npos) << level << ": " << run.out;
    }
    EXPECT_FALSE(fs::exists(data.store()));
}

// The outcome line and exit codes: the bot's win, a recorded walk into level 2's ravine played back,
// and a run cut short by --frames.
TEST(LevelRunTest, ARunEndsWithItsOutcomeLineAndExitCode) {
    struct Case {
        const char* flags;
        int exitCode;
        const char* line;
    };
    const Case cases[] = {
        {"--level 9 --bot --seed 3", 0, "level 9: won after "},
        {"--replay '%s'", 1, "level 2: lost after "},
        {"--level 8 --bot --frames 30", 3, "level 8: unfinished after 0.5 s, score 0, kills 0, shots 0, hits 0"},
    };
    DataDir data;
    // Level 2, the START button, then forward up the valley, a little east of the vehicle's track, until
    // the ravine (25 s of the 31 s clock).
    std::string walk = data.path() + "/walk.rec";
    std::string text = "outpost17-record 1\nlevel\t2\nseed\t1\nbot\t0\nframe\t0.0166666675\n"
                       "click\t/Briefing/panelMission/CloseBriefing\naxis\tVertical\t1\naxis\tHorizontal\t0.12\n";
    for (int i = 0; i < 1500; ++i) text += "frame\t0.0166666675\n";
    std::ofstream(walk) << text;
    for (const Case& c : cases) {
        std::string flags = c.flags;
        if (size_t at = flags.find("%s"); at != std::string::npos) flags.replace(at, 2, walk);
        RunResult run = data.outpost(flags);
        EXPECT_EQ(run.exitCode, c.exitCode) << flags << ": " << run.out;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << flags << ": " << run.out;
    }
    EXPECT_FALSE(fs::exists(data.store())) << "the bot plays on a scratch copy";
}

/// The outcome line and the state line of a run's output ("" when missing).
std::string endingOf(const std::string& out) {
    std::string ending;
    for (const char* prefix : {"\nlevel ", "\nstate "}) {
        size_t at = out.rfind(prefix);
        if (at == std::string::npos) return "";
        ending += out.substr(at + 1, out.find('\n', at + 1) - at - 1) + "\n";
    }
    return ending;
}

// A recorded run played back ends with the same outcome line and the same state hash: a mission, a
// sniper level and a stretch of survival.
TEST(LevelRunTest, AReplayEndsAsItsRecordingDid) {
    DataDir data;
    for (const char* flags : {"--level 3 --bot --seed 11 --frames 6000", "--level 12 --bot --seed 2 --frames 6000",
                              "--level 17 --bot --frames 1500"}) {
        std::string file = data.path() + "/run.rec";
        RunResult recorded = data.outpost(std::string(flags) + " --stats --record '" + file + "'");
        RunResult replayed = data.outpost("--stats --replay '" + file + "'");
        std::string ending = endingOf(recorded.out);
        ASSERT_FALSE(ending.empty()) << flags << ": " << recorded.out;
        EXPECT_EQ(endingOf(replayed.out), ending) << flags << ": " << replayed.out;
        EXPECT_EQ(replayed.exitCode, recorded.exitCode) << flags;
    }
}

TEST(LevelRunTest, ABadRecordIsReportedWithItsLine) {
    DataDir data;
    std::string file = data.path() + "/bad.rec";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("outpost17-record 1\nlevel\t3\nseed\t1\nwobble\tFire1\n", f);
    std::fclose(f);
    RunResult run = data.outpost("--replay '" + file + "'");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find(file + ":4: cannot read"), std::string::npos) << run.out;
    // --replay takes the level, the seed and the bot from its record.
    RunResult mixed = data.outpost("--replay '" + file + "' --level 3");
    EXPECT_EQ(mixed.exitCode, 2) << mixed.out;
}

}  // namespace
}  // namespace o17::test
