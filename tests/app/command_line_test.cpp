// SPDX-License-Identifier: MIT
// The command line of the real executable: values out of range, flags that cannot work together,
// and what a player is told when the log cannot be written.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <iterator>
#include <fstream>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace o17::test {
namespace {

// Runs the real program through a shell and judges it by its exit code and what it prints. outpost
// builds the command and gathers both output streams into a RunResult, which the tests search for
// fragments of text. Refused arguments must end with code 2, while a log that cannot be opened
// only earns a warning and the run still ends with 0.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

RunResult outpost(const std::string& args, const std::string& env = "") {
    // The environment text goes in front of the program, so the shell sets it for this command
    // alone. Arguments are not quoted here; a case that needs a leading space brings its own
    // quotes.
    std::string cmd = env + " " + O17_OUTPOST_BIN + " " + args + " 2>&1";
    RunResult out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.output.append(buf, n);
    int status = pclose(pipe);
    // pclose returns a wait status, not an exit code. A program ended by a signal has no exit code
    // and is reported as -1.
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

struct RefusedCase {
    const char* args;
    const char* says;  // part of what is printed
};

TEST(CommandLine, ValuesBeyondTheirTypeAndUselessFlagsAreRefusedPlainly) {
    const RefusedCase cases[] = {
        {"--headless --frames 99999999999999999999",
         "expected a whole number from 1 to 9223372036854775807, got '99999999999999999999'"},
        {"--headless --frames 0", "expected a whole number from 1 to 9223372036854775807, got '0'"},
        {"--headless --frames 1e3", "got '1e3'"},
        {"--headless --seed 18446744073709551616", "expected a whole number from 0 to 18446744073709551615"},
        {"--headless --seed -1", "got '-1'"},
        {"--headless --seed ' 5'", "got ' 5'"},
        {"scenario --seed 18446744073709551616 " O17_TEST_DATA "/scenarios/core_runner.scn", "from 0 to 18446744073709551615"},
        {"scenario /dev/zero", "not a regular file: /dev/zero"},
        {"--headless --frames 1 --screenshot /tmp/o17-never.png", "--screenshot needs a window"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult run = outpost(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // The largest double prints as 1.79769313486231e+308 or as a long row of digits. Neither
        // form may appear in a message about whole-number limits.
        EXPECT_EQ(run.output.find("e+308"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("179769313486231"), std::string::npos) << run.output;
    }
}

TEST(CommandLine, ALogThatCannotBeOpenedIsReportedOnTheTerminal) {
    RunResult run = outpost("--headless --frames 1 --data-dir /tmp/o17-cli-log-test --scenes " +
                          std::string(O17_TEST_DATA) + "/scenes/runner",
                      "XDG_STATE_HOME=/dev/null");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("warning: cannot open the log at /dev/null/outpost17/outpost.log"), std::string::npos)
        << run.output;
}

// The log goes only into a regular file of its own: a fifo there would hold the game before its
// first frame, a link would have it append to what it points at; a relative XDG folder is ignored
// (the XDG rules), and the log goes under HOME instead.
TEST(CommandLine, TheLogIsARegularFileOfItsOwnAtAnAbsolutePlace) {
    std::string pattern = (std::filesystem::temp_directory_path() / "o17-cli-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::filesystem::create_directories(dir / "state" / "outpost17");
    const std::string scenes = std::string(O17_TEST_DATA) + "/scenes/runner";
    const std::string args = "--headless --frames 1 --data-dir '" + (dir / "data").string() + "' --scenes " + scenes;
    const std::string log = (dir / "state" / "outpost17" / "outpost.log").string();
    std::ofstream(dir / "victim.txt") << "keep";
    for (bool fifo : {true, false}) {
        std::filesystem::remove(log);
        if (fifo)
            ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(dir / "victim.txt", log);
        RunResult run = outpost(args, "timeout 20 env XDG_STATE_HOME='" + (dir / "state").string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("warning: cannot open the log at " + log), std::string::npos) << run.output;
    }
    std::ifstream victim(dir / "victim.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");

    RunResult relative = outpost(args, "cd '" + dir.string() + "' && HOME='" + dir.string() + "/home' XDG_STATE_HOME=state");
    EXPECT_NE(relative.output.find("log at " + dir.string() + "/home/.local/state/outpost17/outpost.log"), std::string::npos)
        << relative.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace o17::test
