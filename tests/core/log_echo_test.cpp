// SPDX-License-Identifier: MIT
// The terminal stays quiet: the game's own debug lines go to the log only, while notices,
// warnings and errors are shown; the scenario runner's --verbose shows every line, and every line
// is kept for the tests and scenarios whatever the terminal shows.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace o17::test {
namespace {

std::string shownWhileWriting(Debug::ConsoleEcho echo) {
    Debug::setConsoleEcho(echo);
    testing::internal::CaptureStderr();
    Debug::log("Dont destroy : Keeper");
    Debug::notice("sound is off");
    Debug::warning("a value out of range");
    Debug::error("a broken scene");
    std::string shown = testing::internal::GetCapturedStderr();
    Debug::setConsoleEcho(Debug::ConsoleEcho::Notices);
    return shown;
}

TEST(LogEcho, TheTerminalShowsNoticesWarningsAndErrorsButNotTheDebugLines) {
    Debug::clear();
    std::string shown = shownWhileWriting(Debug::ConsoleEcho::Notices);
    EXPECT_EQ(shown.find("Dont destroy"), std::string::npos) << shown;
    EXPECT_NE(shown.find("] sound is off\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("] warning: a value out of range\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("] error: a broken scene\n"), std::string::npos) << shown;
    const std::vector<std::string> kept{"Dont destroy : Keeper", "sound is off", "warning: a value out of range",
                                        "error: a broken scene"};
    EXPECT_EQ(Debug::lines(), kept);
    Debug::clear();
}

TEST(LogEcho, EverythingOrNothingWhenAskedFor) {
    EXPECT_NE(shownWhileWriting(Debug::ConsoleEcho::Everything).find("Dont destroy : Keeper"), std::string::npos);
    EXPECT_EQ(shownWhileWriting(Debug::ConsoleEcho::Nothing), "");
    Debug::clear();
}

}  // namespace
}  // namespace o17::test

namespace o17 {
namespace {

// A level that logs every frame keeps its memory: only the newest lines stay, while a line asked
// for is counted from the start however many have gone.
// Lines carry text from scene files and records: on the terminal it must not drive it.
TEST(LogTerminal, ControlBytesAreShownAsEscapes) {
    Debug::setConsoleEcho(Debug::ConsoleEcho::Everything);
    testing::internal::CaptureStderr();
    Debug::error("soldier \x1b]0;owned\x07\x1b[2J named \xe2\x80\x94 fine");
    std::string shown = testing::internal::GetCapturedStderr();
    Debug::setConsoleEcho(Debug::ConsoleEcho::Notices);
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    EXPECT_NE(shown.find("error: soldier \\x1b]0;owned\\x07\\x1b[2J named \xe2\x80\x94 fine"), std::string::npos) << shown;
}

TEST(LogMemory, OnlyTheNewestLinesAreKeptAndCountedLinesAreCountedAll) {
    Debug::clear();
    Debug::countLines("tick");
    const size_t written = 5 * Debug::kKeptLines;
    for (size_t i = 0; i < written; ++i) Debug::log(i % 2 ? "tick" : "frame " + std::to_string(i));
    EXPECT_LE(Debug::lines().size(), 2 * Debug::kKeptLines);
    EXPECT_GE(Debug::lines().size(), Debug::kKeptLines);
    EXPECT_EQ(Debug::lines().back(), "tick");
    EXPECT_EQ(Debug::lineCount("tick"), static_cast<long>(written / 2));
    EXPECT_EQ(Debug::lineCount("frame " + std::to_string(written - 2)), 1) << "an uncounted line among the kept";
    EXPECT_EQ(Debug::lineCount("frame 0"), 0) << "gone with the oldest";
    Debug::clear();
    Debug::log("tick");
    EXPECT_EQ(Debug::lineCount("tick"), 1) << "clear forgets what was counted";
}

}  // namespace
}  // namespace o17
