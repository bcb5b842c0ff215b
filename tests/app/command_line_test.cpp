// SPDX-License-Identifier: MIT
// The command line of the real executable: values out of range, flags that cannot work together,
// and what a player is told when the log cannot be written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace o17::test {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

RunResult outpost(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + O17_OUTPOST_BIN + " " + args + " 2>&1";
    RunResult out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.output.append(buf, n);
    int status = pclose(pipe);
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

}  // namespace
}  // namespace o17::test
