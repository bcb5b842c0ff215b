// SPDX-License-Identifier: MIT
// Reading run records: what a frame's time may be, how large a record may grow, whole numbers read
// as whole numbers, and the frames read from the file one at a time when played back.
#include "app/harness/run_record.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace o17::app {
namespace {

namespace fs = std::filesystem;

class RecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "o17-record-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& body) {
        std::string path = (dir_ / "run.rec").string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned. A second call replaces the first record.
        std::ofstream(path, std::ios::binary) << "outpost17-record 1\nlevel\t2\nseed\t1\nbot\t0\n" << body;
        return path;
    }
    fs::path dir_;
};

TEST_F(RecordFile, FrameTimesAreNumbersAboveNothingAndWithinAMinute) {
    struct Case {
        const char* time;
        bool accepted;
    };
    // The range is 0 < time <= 60, so 60 passes while 0 and 60.5 do not.
    const Case cases[] = {{"0.0166666675", true}, {"60", true},  {"inf", false}, {"nan", false}, {"-1", false},
                          {"0", false},           {"1e30", false}, {"60.5", false}, {"1/60", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        std::string path = write(std::string("frame\t0.02\nframe\t") + c.time + "\n");
        RunRecord r;
        std::string error;
        EXPECT_EQ(RunRecord::load(path, r, error), c.accepted) << error;
        if (c.accepted) continue;
        EXPECT_EQ(error, path + ":6: cannot read \"frame\t" + c.time + "\" (a frame lasts more than 0 and at most 60 seconds)");
    }
}

TEST_F(RecordFile, WholeNumbersAreReadAsWholeNumbers) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; read through a float it
    // would come back as 16777216.
    std::string path = write("store\tint\tscore\t16777217\nframe\t0.02\n");
    RunRecord r;
    std::string error;
    ASSERT_TRUE(RunRecord::load(path, r, error)) << error;
    EXPECT_EQ(std::get<int>(r.progress.at("score")), 16777217);
    // 2147483648 is one more than the largest 32-bit int.
    for (const char* bad : {"store\tint\tscore\t1.5\n", "store\tint\tscore\t2147483648\n", "level\t2.5\n"}) {
        SCOPED_TRACE(bad);
        path = write(bad);
        EXPECT_FALSE(RunRecord::load(path, r, error));
        EXPECT_NE(error.find(path + ":5: cannot read"), std::string::npos) << error;
    }
}

TEST_F(RecordFile, ARecordBeyondTheSizeLimitIsRefusedBeforeItIsRead) {
    std::string path = write("");
    // One byte over the limit, made by stretching the file rather than writing 64 MiB.
    fs::resize_file(path, RunRecord::kMaxBytes + 1);
    RunRecord r;
    std::string error;
    EXPECT_FALSE(RunRecord::load(path, r, error));
    EXPECT_EQ(error, path + ": a record of 67108865 bytes is larger than the 67108864 a record may have");
}

TEST_F(RecordFile, ALoadedRecordKeepsItsFramesInTheFileAndTheReplayReadsThemInTurn) {
    std::string path = write("tap\tFire1\nframe\t0.02\naxis\tVertical\t0.5\nframe\t0.03\n");
    RunRecord r;
    std::string error;
    ASSERT_TRUE(RunRecord::load(path, r, error)) << error;
    EXPECT_TRUE(r.frames.empty());
    RunReplayer replay(r);
    replay.start();
    EXPECT_FLOAT_EQ(replay.nextDelta(), 0.02f);
    replay.frameEnd();
    EXPECT_FLOAT_EQ(replay.nextDelta(), 0.03f);
    // Handing out the last delta does not finish the replay; the frameEnd() after it does.
    EXPECT_FALSE(replay.done());
    replay.frameEnd();
    EXPECT_TRUE(replay.done());
}

}  // namespace
}  // namespace o17::app
