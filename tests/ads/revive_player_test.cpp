// SPDX-License-Identifier: MIT
// The rewarded revive on its own: a player who starts a level without health shows an empty bar
// instead of a broken one, and the reward withheld after the no-content warning stays withheld.
#include "ads/revive_player.h"

#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "flow/game_manager.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <gtest/gtest.h>

namespace o17::test {
namespace {

// Puts a player with a health bar into a fresh world and steps frames to see how hit points,
// reward flags and the bar act on each other. The helper fills in the fields before the object
// enters the scene, because the starting health is taken from the hit points found there. Tests
// then change fields directly, run frames and read the outcome. The store is closed after the
// world is reset, so it is still open while the world's objects go away.
class RevivePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        openMemoryStore();
    }
    void TearDown() override {
        World::get().reset();
        closeStore();
    }
    static RevivePlayer* player(float health, Image*& bar) {
        GameObject* go = World::get().create("Player", false);
        auto* p = go->addComponent<RevivePlayer>();
        p->hitPoints = health;
        bar = createObject("Bar")->addComponent<Image>();
        p->HealthBar = bar;
        World::get().enterScene(*go);
        return p;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(1.0f / 60.0f);
    }
};

TEST_F(RevivePlayerTest, AHealthBarOfAPlayerWhoStartedWithoutHealthIsEmpty) {
    Image* bar = nullptr;
    RevivePlayer* p = player(0.0f, bar);
    frames(1);
    EXPECT_EQ(p->starthitpoints, 0.0f);
    EXPECT_EQ(bar->fillAmount, 0.0f);
    // A start of 0 leaves nothing to measure 60 against, as 60 / 0 is no usable fill, so the bar
    // stays empty even when health rises later.
    p->hitPoints = 60.0f;
    frames(1);
    EXPECT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(RevivePlayerTest, TheBarNeverRunsPastFullOrBelowEmpty) {
    Image* bar = nullptr;
    RevivePlayer* p = player(50.0f, bar);
    frames(1);
    p->IsVideoCompleted = true;  // the reward: 60 of a start of 50
    frames(2);
    EXPECT_EQ(p->hitPoints, 60.0f);
    // 60 of 50 would be a fill of 1.2, which is held at 1; in the same way -5 of 50 would be -0.1
    // and is held at 0.
    EXPECT_EQ(bar->fillAmount, 1.0f);
    p->hitPoints = -5.0f;
    frames(1);
    EXPECT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(RevivePlayerTest, BothFlagsRaisedWithholdTheRewardAndKeepTheFlags) {
    Image* bar = nullptr;
    RevivePlayer* p = player(25.0f, bar);
    frames(1);
    p->adskippp = true;
    p->IsVideoCompleted = true;
    // Several frames are run so that a reward paid late would show as well.
    frames(5);
    EXPECT_EQ(p->hitPoints, 25.0f);
    EXPECT_TRUE(p->IsVideoCompleted);
    EXPECT_TRUE(p->adskippp);
    EXPECT_TRUE(p->CheckHealth);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The world stays at time scale 0 until Resume is called; the frames above do not lift it.
    p->Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RevivePlayerTest, APlayerAtOneHitPointLosesTheLevelForBeingKilled) {
    // The test never hands the manager to the player, so the player has to reach it by itself.
    auto* manager = createObject("GameManager")->addComponent<GameManager>();
    Image* bar = nullptr;
    RevivePlayer* p = player(50.0f, bar);
    frames(1);
    // Two hit points still keep the level going and one loses it, so the limit lies above zero.
    p->hitPoints = 2.0f;
    frames(1);
    EXPECT_FALSE(manager->isOver);
    p->hitPoints = 1.0f;
    frames(1);
    EXPECT_TRUE(manager->isOver);
    EXPECT_EQ(manager->failureReason(), "You were killed");
}

}  // namespace
}  // namespace o17::test
