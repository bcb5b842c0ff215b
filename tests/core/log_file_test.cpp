// SPDX-License-Identifier: MIT
// The log file stays small: a line repeated frame after frame is written once and counted, and the
// file is moved aside past its limit with one old file kept; each run starts with a header.
#include "engine/core/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <string>
#include <vector>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

// Writes real log files in a temporary directory and reads them back line by line, with the time
// stamps checked and cut off. Each test gets its own directory, removed before and after it. A
// LogFile must be closed, by close() or by leaving its scope, before its file is read, because a
// pending repeat count is written only then. The tests cover repeat counting, appending across
// runs, and moving a full file aside to a ".1" name.
class LogFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("o17-log-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The "state" directory is not created here, so open() has to make the missing directories
        // itself.
        path_ = (dir_ / "state" / "outpost.log").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Whether `line` begins with a time stamp, "2027-01-04 05:10:54.123 ".
    static bool stamped(const std::string& line) {
        const std::string shape = "dddd-dd-dd dd:dd:dd.ddd ";
        // Requires at least one character after the stamp and keeps the loop below inside the
        // line.
        if (line.size() <= shape.size()) return false;
        for (std::size_t i = 0; i < shape.size(); ++i)
            if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i]) return false;
        return true;
    }
    /// The file's lines without their time stamps; the stamps themselves are checked once here.
    static std::vector<std::string> linesOf(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            EXPECT_TRUE(stamped(line)) << line;
            // 24 is the length of the stamp with its trailing space. An unstamped line is kept
            // whole, as substr would throw on one shorter than that.
            out.push_back(stamped(line) ? line.substr(24) : line);
        }
        return out;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(LogFileTest, ARepeatedLineIsWrittenOnceAndCountedWhenAnotherComes) {
    struct Case {
        const char* name;
        std::vector<std::string> written;
        std::vector<std::string> inFile;  // after the header
    };
    // The count leaves out the first, written line: four "aggya" in a row give one line and
    // "(repeated 3 times)". Only neighbours are merged, so a, b, a stays as it is.
    const Case cases[] = {
        {"distinct lines", {"a", "b", "a"}, {"a", "b", "a"}},
        {"one repeat", {"a", "a", "b"}, {"a", "(repeated 1 time)", "b"}},
        {"a run, then another line", {"aggya", "aggya", "aggya", "aggya", "menu"}, {"aggya", "(repeated 3 times)", "menu"}},
        {"a run still going at close", {"x", "aggya", "aggya", "aggya"}, {"x", "aggya", "(repeated 2 times)"}},
        {"two runs", {"a", "a", "b", "b", "b"}, {"a", "(repeated 1 time)", "b", "(repeated 2 times)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening appends, so without this a case would also read the lines of the case before it.
        fs::remove_all(dir_);
        {
            LogFile file;
            ASSERT_TRUE(file.open(path_, "outpost 9.9.9"));
            for (const std::string& line : c.written) file.write(line);
        }
        std::vector<std::string> lines = linesOf(path_);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.front().starts_with("=== outpost 9.9.9 started on ")) << lines.front();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.inFile);
    }
}

TEST_F(LogFileTest, EachRunAppendsItsOwnHeaderAndARepeatDoesNotReachAcrossRuns) {
    for (int run = 0; run < 2; ++run) {
        // A new object for each run on the same path: the second run opens with the very text that
        // ended the first, yet must write it out again.
        LogFile file;
        ASSERT_TRUE(file.open(path_, "outpost 1.0"));
        file.write("aggya");
    }
    std::vector<std::string> lines = linesOf(path_);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("=== outpost 1.0 started on "));
    EXPECT_EQ(lines[1], "aggya");
    EXPECT_TRUE(lines[2].starts_with("=== outpost 1.0 started on "));
    EXPECT_EQ(lines[3], "aggya");
}

TEST_F(LogFileTest, PastItsLimitTheFileIsMovedAsideAndOnlyOneOldFileIsKept) {
    constexpr std::uint64_t kLimit = 4096;
    LogFile file(kLimit);
    ASSERT_TRUE(file.open(path_, "outpost 1.0"));
    // With stamps and line ends this comes to 32,890 bytes, about eight times the limit, so the
    // file is moved aside repeatedly and a second old file would have had the chance to appear.
    for (int i = 0; i < 1000; ++i) file.write("line " + std::to_string(i));
    file.close();
    EXPECT_LE(fs::file_size(path_), kLimit);
    EXPECT_LE(fs::file_size(path_ + ".1"), kLimit);
    EXPECT_FALSE(fs::exists(path_ + ".2"));
    std::vector<std::string> current = linesOf(path_);
    // The checks below read the header and the line after it.
    ASSERT_GE(current.size(), 2u);
    EXPECT_TRUE(current.front().starts_with("=== outpost 1.0 continued from ")) << current.front();
    EXPECT_EQ(current.back(), "line 999");
    // The old file ends where the current one takes over: no line is lost between them.
    std::vector<std::string> old = linesOf(path_ + ".1");
    int lastOld = std::stoi(old.back().substr(5));
    EXPECT_EQ(current[1], "line " + std::to_string(lastOld + 1));
}

TEST_F(LogFileTest, AFileAlreadyPastTheLimitIsMovedAsideWhenARunStarts) {
    fs::create_directories(fs::path(path_).parent_path());
    // The temporary stream closes at the end of this statement, so all 5001 bytes, newline
    // included, are on disk before open() looks at the size.
    std::ofstream(path_) << std::string(5000, 'x') << '\n';
    LogFile file(4096);
    ASSERT_TRUE(file.open(path_, "outpost 1.0"));
    file.close();
    EXPECT_EQ(fs::file_size(path_ + ".1"), 5001u);
    std::vector<std::string> lines = linesOf(path_);
    ASSERT_EQ(lines.size(), 1u);
    // A file moved aside at the start of a run gets the "started on" header; "continued from"
    // belongs to a move in the middle of a run.
    EXPECT_TRUE(lines[0].starts_with("=== outpost 1.0 started on "));
}

}  // namespace
}  // namespace o17::test
