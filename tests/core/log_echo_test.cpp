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
