// SPDX-License-Identifier: MIT
// The enemies-left counters: completion when no "Flesh" body is left or the count is 0, the clamp,
// the one-frame-late completion and the labels.
#include "combat/enemy_counter.h"
#include "flow/game_manager.h"
#include "platform/ui.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

// Steps two counter components frame by frame and compares their fields, label texts and the game
// manager's completion flag. SetUp creates the manager before any counter, since completion is
// read through its static instance. counter() sets the total and the three labels before a frame
// has run, so the first frame already works with them. flesh() supplies the tagged bodies that
// EnemyLeft gathers for itself, while NewEnemyLef is handed its list by the test. Kills are played
// by lowering myenemiesleft directly and then running a frame.
class EnemyCounterTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        createObject("GameManager")->addComponent<GameManager>();
    }
    template <class Counter>
    Counter* counter(int total) {
        GameObject* go = createObject("Counter");
        auto* c = go->addComponent<Counter>();
        c->enterTotalEnimes = total;
        c->finalEnemyShowText = createObject("LeftOfTotal")->addComponent<Text>();
        c->KilEnemyShows = createObject("Killed")->addComponent<Text>();
        c->toallenemyforScreen = createObject("Total")->addComponent<Text>();
        return c;
    }
    static GameObject* flesh(const std::string& name) {
        GameObject* body = createObject(name);
        body->tag = "Flesh";
        return body;
    }
    // A missing manager reads as not completed, so the null check has to come first.
    static bool completed() { return GameManager::instance && GameManager::instance->isCompleted; }
};

TEST_F(EnemyCounterTest, ACounterWithNothingToCountCompletesInItsFirstFrame) {
    counter<NewEnemyLef>(0);
    frames(1);
    EXPECT_TRUE(completed());
}

TEST_F(EnemyCounterTest, EnemyLeftWithoutFleshCompletesWhateverItsCount) {
    auto* c = counter<EnemyLeft>(5);
    frames(1);
    // The count is still full, so completion here can only come from the lack of tagged bodies.
    EXPECT_EQ(c->myenemiesleft, 5);
    EXPECT_EQ(c->enemiesLeft, 0);
    EXPECT_TRUE(completed());
    EXPECT_EQ(c->finalEnemyShowText->text, "5/5");
    EXPECT_EQ(c->toallenemyforScreen->text, "5");
}

TEST_F(EnemyCounterTest, EnemyLeftWaitsForTheLastLivingBody) {
    GameObject* first = flesh("Guard1");
    GameObject* second = flesh("Guard2");
    auto* c = counter<EnemyLeft>(2);
    frames(1);
    EXPECT_EQ(c->enemiesLeft, 2);
    EXPECT_EQ(c->enemies.size(), 2u);

    // Both deaths counted while a body still carries the tag: 0/2 shown, not complete.
    c->myenemiesleft -= 3;
    first->tag = "Untagged";
    frames(1);
    // Three taken from 2 leaves -1, which the frame raises to 0; the kills shown are then 2 - 0 =
    // 2, not 3.
    EXPECT_EQ(c->myenemiesleft, 0);
    EXPECT_EQ(c->killEnemycount, 2);
    EXPECT_EQ(c->finalEnemyShowText->text, "0/2");
    EXPECT_EQ(c->KilEnemyShows->text, "2");
    EXPECT_FALSE(completed());

    second->setActive(false);  // an inactive body is not counted
    frames(1);
    EXPECT_TRUE(completed());
}

TEST_F(EnemyCounterTest, NewEnemyLefCompletesOneFrameAfterTheCountWentBelowZero) {
    auto* c = counter<NewEnemyLef>(1);
    c->enemies = {createObject("Gunman")};
    frames(1);
    EXPECT_EQ(c->enemiesLeft, 1);
    EXPECT_EQ(c->finalEnemyShowText->text, "1/1");
    c->myenemiesleft -= 2;
    frames(1);
    // 1 - 2 = -1 is raised to 0 in this frame, but completion needs one more.
    EXPECT_EQ(c->myenemiesleft, 0);
    EXPECT_EQ(c->KilEnemyShows->text, "1");
    EXPECT_FALSE(completed());
    frames(1);
    EXPECT_TRUE(completed());
}

TEST_F(EnemyCounterTest, EachClassKeepsItsOwnInstance) {
    auto* left = counter<EnemyLeft>(3);
    auto* gunmen = counter<NewEnemyLef>(2);
    EXPECT_EQ(EnemyLeft::instance.get(), left);
    EXPECT_EQ(NewEnemyLef::instance.get(), gunmen);
}

}  // namespace
}  // namespace o17
