// SPDX-License-Identifier: MIT
// The score keepers and the distance board: diamonds, head shots, the NPC coin award, the board's
// distance table, its pop-up and its on-screen labels.
#include "combat/npc_score_keeper.h"
#include "combat/score_keeper.h"
#include "combat/score_manager.h"
#include "common/stored_keys.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "tests/combat/combat_test_support.h"

#include <climits>

namespace o17 {
namespace {

// Runs the two score keepers and the distance board on small hand-built scenes and checks their
// fields, their labels and the totals in Store. The store is what the keepers share: a coin award
// from ScoreScriptNew adds to the stored score and has a scorescript add the diamond, and
// scorescript reads the coins back each frame for its labels. ScoreManager is checked through its
// own fields and the labels it draws. Each test runs one frame after creating its components and
// before calling them.
Handle<Text> label(const std::string& name) { return createObject(name)->addComponent<Text>(); }

class ScoreTest : public test::CombatTest {};

TEST_F(ScoreTest, DiamondsAddUpAcrossScenesOnTheStoredTotal) {
    // Starting from 7 keeps the stored total and the scene count apart: two diamonds give 9 in the
    // store but 2 in the scene.
    Store::setInt(keys::kDiamond, 7);
    auto* keeper = createObject("Keeper")->addComponent<scorescript>();
    keeper->DiamondScore = label("Diamonds");
    keeper->DiamondScore2 = label("DiamondsOnPause");
    frames(1);
    ASSERT_EQ(scorescript::instance.get(), keeper);

    keeper->Diamondsadd();
    keeper->Diamondsadd();
    EXPECT_EQ(Store::getInt(keys::kDiamond), 9);
    EXPECT_EQ(keeper->Dimaoondscore, 2);  // the count of this scene
    EXPECT_EQ(keeper->dimaonds, 9);
    EXPECT_EQ(keeper->Diamonndcurrentscore, 0);
    EXPECT_EQ(keeper->DiamondScore->text, "9");
    EXPECT_EQ(keeper->DiamondScore2->text, "9");

    // The next level starts a new scene count and goes on from the stored total.
    World::get().reset();
    auto* next = createObject("Keeper")->addComponent<scorescript>();
    frames(1);
    next->Diamondsadd();
    // The store outlives the world reset: 9 + 1 = 10 there, while the new keeper counts from 0
    // again.
    EXPECT_EQ(next->Dimaoondscore, 1);
    EXPECT_EQ(Store::getInt(keys::kDiamond), 10);
}

TEST_F(ScoreTest, TheKeeperShowsTheStoredCoinsEveryFrameAndCountsHeadShots) {
    Store::setInt(keys::kScore, 250);
    auto* keeper = createObject("Keeper")->addComponent<scorescript>();
    keeper->scores = label("Coins");
    keeper->scores1 = label("CoinsOnPause");
    keeper->HeadShoots1 = label("HeadShots");
    frames(1);
    EXPECT_EQ(keeper->scores->text, "250");
    // Nothing tells the keeper about this write, so only its own frame step can bring 480 to the
    // fields and labels.
    Store::setInt(keys::kScore, 480);
    frames(1);
    EXPECT_EQ(keeper->myscore, 480);
    EXPECT_EQ(keeper->myscore1, 480);
    EXPECT_EQ(keeper->scores1->text, "480");
    keeper->Headshots();
    keeper->Headshots();
    EXPECT_EQ(keeper->headshoottCount, 2);
    EXPECT_EQ(keeper->HeadShoots1->text, "2");
}

TEST_F(ScoreTest, TheNpcCoinAwardShowsAMarkerAndPaysCoinsAndADiamond) {
    Store::setInt(keys::kScore, 50);
    // The diamond of the award is added through this keeper; without one in the scene only the
    // coins are paid.
    createObject("Keeper")->addComponent<scorescript>();
    auto* npcKeeper = createObject("NpcKeeper")->addComponent<ScoreScriptNew>();
    GameObject* marker = createObject("Marker");
    npcKeeper->scoreobjects = {marker};
    npcKeeper->textScore = label("Coins");
    npcKeeper->HeadShootss = createObject("Banner");
    // The banner starts hidden so that its being active at the end proves HeadShots() showed it.
    npcKeeper->HeadShootss->setActive(false);
    frames(1);

    npcKeeper->NewRandomObject();
    int coins = Store::getInt(keys::kScore) - 50;
    EXPECT_TRUE(coins >= 100 && coins <= 199) << coins;
    EXPECT_TRUE(marker->activeSelf());  // one entry: hidden and shown again
    EXPECT_EQ(npcKeeper->curentindex, 0);
    // The label shows the new total and not the award alone: an award of 120 would read 170.
    EXPECT_EQ(npcKeeper->textScore->text, std::to_string(50 + coins));
    EXPECT_EQ(Store::getInt(keys::kDiamond), 1);

    npcKeeper->HeadShots();
    EXPECT_TRUE(npcKeeper->HeadShootss->activeSelf());
}

TEST_F(ScoreTest, ACoinAwardWithoutMarkersOrLabelsStillPays) {
    auto* npcKeeper = createObject("NpcKeeper")->addComponent<ScoreScriptNew>();
    // An unset entry and, further down, an empty list are separate cases: the first can still be
    // picked, the second leaves nothing to pick from.
    npcKeeper->scoreobjects = {ObjectRef{}};
    frames(1);
    npcKeeper->NewRandomObject();
    npcKeeper->scoreobjects.clear();
    npcKeeper->NewRandomObject();
    npcKeeper->HeadShots();
    // Two awards of at least 100 each make 200 the lowest possible total.
    EXPECT_GE(Store::getInt(keys::kScore), 200);
    EXPECT_FALSE(Store::hasKey(keys::kDiamond));  // no score keeper in this scene
}

TEST_F(ScoreTest, TwoAwardsInOneFrameBothCount) {
    auto* npcKeeper = createObject("NpcKeeper")->addComponent<ScoreScriptNew>();
    auto* other = createObject("OtherKeeper")->addComponent<ScoreScriptNew>();
    frames(1);
    npcKeeper->Coinsadd();
    int first = Store::getInt(keys::kScore);
    // No frame runs between the awards, so this keeper must add to the stored total of this
    // moment. Adding to a value it read earlier would lose the first award.
    other->Coinsadd();
    EXPECT_GE(Store::getInt(keys::kScore) - first, 100);
}

TEST_F(ScoreTest, TotalsNearTheTopStayThereInsteadOfWrappingRound) {
    Store::setInt(keys::kScore, INT_MAX - 50);
    Store::setInt(keys::kDiamond, INT_MAX);
    createObject("Keeper")->addComponent<scorescript>();
    auto* npcKeeper = createObject("NpcKeeper")->addComponent<ScoreScriptNew>();
    frames(1);
    // Even the smallest award, 100, passes the remaining room of 50, so the first call reaches the
    // top and the second starts from it.
    npcKeeper->Coinsadd();
    npcKeeper->Coinsadd();
    EXPECT_EQ(Store::getInt(keys::kScore), INT_MAX);
    EXPECT_EQ(Store::getInt(keys::kDiamond), INT_MAX);
}

TEST_F(ScoreTest, ANegativeStoredTotalReadsAsNothingSaidOnceAndIsNotReset) {
    keys::declareRanges();
    Store::setInt(keys::kScore, -2147483000);
    EXPECT_EQ(Store::getInt(keys::kScore), 0);
    // The second read gives the same 0 but must not log the warning again.
    EXPECT_EQ(Store::getInt(keys::kScore), 0);
    EXPECT_EQ(countContaining("warning: settings store: \"score\" holds -2147483000, outside 0..2147483647; read as 0"),
              1);
    auto* npcKeeper = createObject("NpcKeeper")->addComponent<ScoreScriptNew>();
    frames(1);
    EXPECT_TRUE(Store::hasKey(keys::kScore));
    npcKeeper->Coinsadd();
    // Adding to the raw negative number would leave the total far below 0; counting from 0 gives
    // at least 100.
    EXPECT_GE(Store::getInt(keys::kScore), 100) << "an award goes on from the bound";
}

TEST_F(ScoreTest, TheBoardMultipliesByTensOfMetresAndTheRangeBonus) {
    struct Case {
        int score;
        float distance;
        int points;
    };
    // Expected points are score × (whole tens of metres + 1) × bonus: at 123.4 that is 50 × 13 × 1
    // = 650. The bonus is 1 at 500, 2 at 500.5 and 1000, 5 at 1500 and 10 at 1501, so exactly 500
    // and exactly 1500 still get the lower bonus.
    const Case cases[] = {
        {10, 0.0f, 10},      {50, 123.4f, 650},   {10, 500.0f, 510},    {10, 500.5f, 1020}, {10, 600.0f, 1220},
        {10, 1000.0f, 2020}, {10, 1500.0f, 7550}, {10, 1501.0f, 15100}, {10, 9.99f, 10},    {0, 800.0f, 0},
    };
    auto* board = createObject("Board")->addComponent<ScoreManager>();
    frames(1);
    int total = 0;
    for (const Case& c : cases) {
        board->AddScore(c.score, c.distance);
        total += c.points;
        EXPECT_EQ(board->scorePlus, c.points) << c.score << " at " << c.distance;
        EXPECT_FLOAT_EQ(board->lastestDistance, c.distance);
    }
    EXPECT_EQ(board->Score, total);
    // Shorter distances follow 1501 in the table, so this also shows that a later, nearer kill
    // does not lower the best.
    EXPECT_FLOAT_EQ(board->BestDistance, 1501.0f);
}

TEST_F(ScoreTest, AnAbsurdDistanceSaturatesInsteadOfOverflowing) {
    auto* board = createObject("Board")->addComponent<ScoreManager>();
    frames(1);
    // 1e12 metres are 1e11 tens of metres, more than an int holds even before the score is
    // multiplied in. The second call adds to a total that is already at its limit.
    board->AddScore(50, 1e12f);
    board->AddScore(50, 1e12f);
    EXPECT_EQ(board->Score, INT_MAX);
}

TEST_F(ScoreTest, ThePopUpStaysThreeSecondsAfterTheLastKill) {
    auto* board = createObject("Board")->addComponent<ScoreManager>();
    frames(1);
    board->AddScore(10, 100.0f);
    EXPECT_TRUE(board->showdistance);
    gameSeconds(2.0f);
    // The second kill restarts the three seconds: the check 2.9 s later is 4.9 s after the first
    // kill, and the pop-up is gone 3.1 s after the second.
    board->AddScore(10, 200.0f);
    gameSeconds(2.9f);
    EXPECT_TRUE(board->showdistance);
    gameSeconds(0.2f);
    EXPECT_FALSE(board->showdistance);
}

TEST_F(ScoreTest, TheBoardDrawsScoreBestAndThePopUp) {
    Screen::setSize(1280, 720);
    auto* board = createObject("Board")->addComponent<ScoreManager>();
    frames(1);
    // Before the first kill there is no pop-up, hence two labels here and three later.
    ASSERT_EQ(Gui::labels().size(), 2u);
    EXPECT_EQ(Gui::labels()[0].text, "SCORE 0");
    EXPECT_EQ(Gui::labels()[1].text, "BEST 0 M.");

    board->AddScore(50, 123.7f);
    frames(1);
    const auto& labels = Gui::labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "SCORE 650");
    EXPECT_EQ(labels[0].style.fontSize, 35);
    EXPECT_EQ(labels[0].style.alignment, static_cast<int>(TextAlign::MiddleLeft));
    EXPECT_EQ(labels[0].style.color, Vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(labels[0].rect.y, 20.0f);
    // 123.7 is cut to whole metres, not rounded to 124.
    EXPECT_EQ(labels[1].text, "BEST 123 M.");
    EXPECT_EQ(labels[1].style.fontSize, 20);
    EXPECT_FLOAT_EQ(labels[1].rect.y, 60.0f);
    EXPECT_EQ(labels[2].text, "123 M.\n+650");
    EXPECT_EQ(labels[2].style.fontSize, 35);
    EXPECT_EQ(labels[2].style.alignment, static_cast<int>(TextAlign::MiddleCenter));
    // The 300 × 100 pop-up is centred on the 1280 × 720 screen: 640 - 150 = 490 and 360 - 50 =
    // 310.
    EXPECT_FLOAT_EQ(labels[2].rect.x, 490.0f);
    EXPECT_FLOAT_EQ(labels[2].rect.y, 310.0f);
    EXPECT_FLOAT_EQ(labels[2].rect.width, 300.0f);
    EXPECT_FLOAT_EQ(labels[2].rect.height, 100.0f);
}

}  // namespace
}  // namespace o17
