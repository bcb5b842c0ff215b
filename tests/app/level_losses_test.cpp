// SPDX-License-Identifier: MIT
// Every level can be lost the way its briefing warns, and the failure panel says why: the clock, the
// ravine, the medic's death, the bomb's blast, the courier at his truck, the marksman's shots, and for
// the rest the player's death. Each case is a
// scenario run through the real executable.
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

struct Loss {
    int level;
    const char* how;     ///< what the case shows: the loss the level's briefing warns of
    std::string steps;   ///< scenario lines after the level has started
    const char* reason;  ///< what the failure panel says
};

// Levels whose briefings warn of no loss and where nothing fires at the player (the training ground,
// most sniper levels) can only be lost by his death, which the case deals him.
const char* const kPlayerKilled = "call @RevivePlayer ApplyDamage 150\nframes 2\n";
// Where the level's own enemies fight: the player stands until they bring him down, turns the revive
// offer down and is finished off.
const std::string kKilledByTheEnemy =
    "seconds 60\nexpect active /Canvas/WatchPanel == true\npress /Canvas/WatchPanel/RewardPanel/btnNoThanks\nseconds 60\n";
const char* const kKilled = "You were killed";

const Loss kLosses[] = {
    {1, "the player is killed", kPlayerKilled, kKilled},
    {2, "the player stands and the clock runs out before the vehicle is caught", "frames 1900\n", "Time ran out"},
    // Beside the road, east of the vehicle's track: on the road it would come round and meet him.
    {2, "the player walks up the valley into the ravine", "input axis Vertical 1\ninput axis Horizontal 0.12\nframes 1500\n",
     "You fell"},
    {3, "the garrison kills the player standing in the outpost's yard",
     "set /Player1.position (0,0.1,-2)\n" + kKilledByTheEnemy, kKilled},
    {4, "the clock runs out", "frames 7350\n", "Time ran out"},
    {5, "the medic dies", "set /Levels/Level05/Medic:friendHealth.health 0\nframes 2\nexpect log \"Firend Die\"\n",
     "The medic is dead"},
    {6, "the player plants the bomb and stays by it",
     "set /Player1.position (-8,0.1,-14)\nframes 30\nset /Player1.position (-8,0.1,-14)\nframes 1200\n"
     "expect active /Levels/Level06/Missions/Blood == true\n",
     "Caught in the blast"},
    {7, "the patrols kill the player", kKilledByTheEnemy, kKilled},
    {8, "the attackers kill the player holding the line", kKilledByTheEnemy, kKilled},
    {9, "the player is killed", kPlayerKilled, kKilled},
    {10, "the courier walks over the bridge to his truck", "game-seconds 14\nframes 60\n", "The courier reached the truck"},
    {11, "the player is killed", kPlayerKilled, kKilled},
    {12, "the player is killed", kPlayerKilled, kKilled},
    // "He is looking for you too": the marksman's shots, the revive offer turned down, the last shot.
    {13, "the marksman shoots the sniper who has not taken him",
     "seconds 21\nexpect active /Canvas/WatchPanel == true\npress /Canvas/WatchPanel/RewardPanel/btnNoThanks\nseconds 4\n",
     kKilled},
    {14, "the player is killed", kPlayerKilled, kKilled},
    {15, "the player is killed", kPlayerKilled, kKilled},
    {16, "the player is killed", kPlayerKilled, kKilled},
    {17, "the dead kill the player", kKilledByTheEnemy, kKilled},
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
        std::string text = "store int level " + std::to_string(loss.level) +
                           "\nload GamePlay\nframes 2\npress /Briefing/panelMission/CloseBriefing\n"
                           "expect @GameManager.isOver == false\n" +
                           loss.steps +
                           "expect @GameManager.isOver == true\nexpect @GameManager.isCompleted == false\n"
                           "expect log-count \"Game Over Fun\" == 1\n"
                           "expect label /Canvas/pnGameOver/Reason == \"" +
                           loss.reason + "\"\n";
        std::string output;
        EXPECT_EQ(runScenario(text, output), 0) << "level " << loss.level << ", " << loss.how << ":\n" << output;
    }
}

}  // namespace
}  // namespace o17::test
