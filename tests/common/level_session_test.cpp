// SPDX-License-Identifier: MIT
// The level session on its own: without rules its calls do nothing and no level is a survival level;
// installed rules get every call, the reason of a loss as it was given.
#include "common/level_session.h"

#include "flow/game_manager.h"
#include "flow/level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace o17 {
namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> seen;
    return seen;
}
void recordComplete() { calls().push_back("complete"); }
void recordLose(const std::string& reason) { calls().push_back("lose: " + reason); }
bool survival = false;
bool askSurvival() { return survival; }

class LevelSession : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    // The game's own rules come back for the other tests.
    void TearDown() override {
        GameManager::installLevelSession();
        LevelManager::installLevelSession();
    }
};

TEST_F(LevelSession, WithoutRulesNothingHappensAndNoLevelIsSurvival) {
    level_session::setOutcome(nullptr, nullptr);
    level_session::setMode(nullptr);
    level_session::complete();
    level_session::lose(level_session::kTimeRanOut);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(level_session::isSurvival());
}

TEST_F(LevelSession, InstalledRulesGetEveryCallWithTheReasonAsGiven) {
    level_session::setOutcome(&recordComplete, &recordLose);
    level_session::setMode(&askSurvival);
    level_session::complete();
    level_session::lose(level_session::kMedicDead);
    level_session::lose("");
    EXPECT_EQ(calls(), (std::vector<std::string>{"complete", "lose: The medic is dead", "lose: "}));
    for (bool mode : {true, false}) {
        survival = mode;
        EXPECT_EQ(level_session::isSurvival(), mode);
    }
}

}  // namespace
}  // namespace o17
