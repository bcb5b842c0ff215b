// Every level can be lost, each its own way: the clock, the ravine, the medic's death, and for the rest
// the player's death. Each case is a scenario run through the real executable.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

// Turns a table of defeats into scenario scripts and plays each one. The test puts the same
// opening and closing lines around a row's steps, and runScenario writes the script to a temporary
// folder, runs it and returns the exit code. The real checks are the script's own expect lines, so
// the test itself looks only at that code and shows the output when it is not 0.
struct Loss {
    int level;
    const char* how;    ///< what the case shows
    const char* steps;  ///< scenario lines after the level has started
};

// Steps must end with a newline, because the closing expect lines are appended directly after
// them.
const char* const kPlayerKilled = "call @RevivePlayer ApplyDamage 150\nframes 2\n";

const Loss kLosses[] = {
    {1, "the player is killed", kPlayerKilled},
    {2, "the player walks into the ravine", "input axis Vertical 1\nframes 900\n"},
    {3, "the player is killed", kPlayerKilled},
    {4, "the clock runs out", "frames 7350\n"},
    {5, "the medic dies", "set /Levels/Level05/Medic:friendHealth.health 0\nframes 2\nexpect log \"Firend Die\"\n"},
    {6, "the player is killed", kPlayerKilled},
    {7, "the player is killed", kPlayerKilled},
    {8, "the player is killed", kPlayerKilled},
    {9, "the player is killed", kPlayerKilled},
    {10, "the player is killed", kPlayerKilled},
    {11, "the player is killed", kPlayerKilled},
    {12, "the player is killed", kPlayerKilled},
    {13, "the player is killed", kPlayerKilled},
    {14, "the player is killed", kPlayerKilled},
    {15, "the player is killed", kPlayerKilled},
    {16, "the player is killed", kPlayerKilled},
    {17, "the player is killed", kPlayerKilled},
};

int runScenario(const std::string& text, std::string& output) {
    std::string pattern = (fs::temp_directory_path() / "o17-loss-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    fs::path dir = pattern;
    std::ofstream(dir / "loss.scn") << text;
    std::string cmd = std::string(O17_OUTPOST_BIN) + " scenario '" + (dir / "loss.scn").string() + "' --scenes '" +
                      O17_SOURCE_DIR + "/scenes' 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe)) output += buf;
    // pclose waits for the program to end, so the folder is not removed while the scenario may
    // still be read. Without a pipe, the status of -1 does not count as a normal exit and the
    // function returns -1.
    int status = pipe ? pclose(pipe) : -1;
    fs::remove_all(dir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LevelLossesTest, EveryLevelIsLostItsOwnWay) {
    for (const Loss& loss : kLosses) {
        // Checking isOver before the steps proves that the steps cause the defeat and not the
        // start of the level. The log count of exactly 1 also catches a game over that is handled
        // twice.
        std::string text = "store int level " + std::to_string(loss.level) +
                           "\nload GamePlay\nframes 2\npress /Briefing/panelMission/CloseBriefing\n"
                           "expect @GameManager.isOver == false\n" +
                           loss.steps +
                           "expect @GameManager.isOver == true\nexpect @GameManager.isCompleted == false\n"
                           "expect log-count \"Game Over Fun\" == 1\n";
        // Declared inside the loop because runScenario appends: a shared string would mix in the
        // output of earlier levels.
        std::string output;
        EXPECT_EQ(runScenario(text, output), 0) << "level " << loss.level << ", " << loss.how << ":\n" << output;
    }
}

}  // namespace
}  // namespace o17::test
