// SPDX-License-Identifier: MIT
// The win and loss triggers on hand-built scenes: the death zone's filter and countdowns that run
// without a game manager (the friend's end is with combat's tests).
#include "flow/countdown_timer.h"
#include "flow/game_manager.h"
#include "flow/gameover.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "tests/flow/game_scene_fixture.h"

namespace o17 {
namespace {

// Walks characters into a death zone and lets countdowns run out, then reads from the game manager
// whether the level was won or lost and for what reason. In the zone tests buildDeathZone has to
// come first, because it fills manager and gives the zone a frame before any walker appears.
// walkForward runs a frame after every short move, so that physics can notice the entry on the
// way. The countdown tests need no walker and simply let game time pass.
class Triggers : public test::GameSceneTest {
protected:
    /// A death zone two metres ahead and a game manager to lose to.
    void buildDeathZone() {
        manager = make<GameManager>("GameManager");
        GameObject* zone = createObject("DeathZone");
        zone->transform().setPosition({0, 1, 3});
        auto* box = zone->addComponent<BoxCollider>();
        // One unit deep around z = 3, so it spans 2.5 to 3.5, and a walker of radius 0.4 first
        // touches it at about z = 2.1.
        box->size = {4, 2, 1};
        // A trigger reports the entry without blocking the way, so a walker can pass through.
        box->isTrigger = true;
        zone->addComponent<gameover>();
        frames(1);
    }
    /// A walker at the origin with the given tag.
    CharacterController* walker(const std::string& name, const std::string& tag) {
        GameObject* go = createObject(name);
        go->tag = tag;
        go->transform().setPosition({0, 1, 0});
        auto* cc = go->addComponent<CharacterController>();
        cc->height = 1.8f;
        cc->radius = 0.4f;
        return cc;
    }
    void walkForward(CharacterController* cc, int steps) {
        for (int i = 0; i < steps; ++i) {
            cc->move({0, 0, 0.1f});
            frames(1);
        }
    }
    GameManager* manager = nullptr;
};

TEST_F(Triggers, OnlyThePlayerEnteringTheDeathZoneLosesTheLevel) {
    buildDeathZone();
    CharacterController* guard = walker("Guard", "Enemy");
    frames(1);
    // 40 steps of 0.1 bring the guard to z = 4.0, out at the far side, so it has crossed the whole
    // zone without ending the level.
    walkForward(guard, 40);
    EXPECT_FALSE(manager->isOver);
    EXPECT_EQ(logCount("Game Over Fun"), 0);

    CharacterController* player = walker("Player1", "Player");
    frames(1);
    walkForward(player, 40);
    EXPECT_TRUE(manager->isOver);
    EXPECT_EQ(logCount("Game Over Fun"), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(manager->failureReason(), "You fell");
}

TEST_F(Triggers, ASecondPlayerColliderAfterTheGameOverChangesNothing) {
    buildDeathZone();
    CharacterController* first = walker("Player1", "Player");
    frames(1);
    walkForward(first, 40);
    ASSERT_TRUE(manager->isOver);
    Time::setTimeScale(1.0f);  // let physics run again for the second entry
    // A new walker starting outside the zone makes a fresh entry, which the first one, already
    // there, would not.
    CharacterController* second = walker("Player2", "Player");
    frames(1);
    walkForward(second, 40);
    EXPECT_EQ(logCount("Game Over Fun"), 1);
    EXPECT_FALSE(manager->isCompleted);
}

TEST_F(Triggers, CountdownsWithoutAGameManagerRunPastZeroAndStopThere) {
    auto* survive = make<Timers1>("HoldOut");
    auto* beat = make<Timers>("Clock");
    // Each timer drops by one per second and stops once it has gone below zero: in 2.1 seconds
    // beat goes 1, 0, -1, while survive reaches -1 on its first step and stays there on the
    // second.
    survive->timess = 0;
    beat->timess = 1;
    gameSeconds(2.1f);
    EXPECT_EQ(survive->timess, -1);
    EXPECT_EQ(beat->timess, -1);
    // A timer that kept counting would be near -4 after these three seconds.
    gameSeconds(3.0f);
    EXPECT_EQ(survive->timess, -1);
    EXPECT_EQ(beat->timess, -1);
}

TEST_F(Triggers, EachCountdownEndsTheLevelWithItsOwnOutcome) {
    struct Case {
        bool survive;
        bool completed, over;
        const char* reason;
    };
    // Timers1 running out is a win and Timers running out is a loss with a reason. Every row
    // checks both flags, so a countdown that set the two together would fail.
    for (Case c : {Case{true, true, false, ""}, Case{false, false, true, "Time ran out"}}) {
        World::get().reset();
        // The level that ended in the previous pass left time stopped, and a countdown needs it
        // running.
        Time::setTimeScale(1.0f);
        auto* gm = make<GameManager>("GameManager");
        if (c.survive) {
            make<Timers1>("Countdown")->timess = 0;
        } else {
            make<Timers>("Countdown")->timess = 0;
        }
        // Starting from 0, the first one-second step decides the level; the extra 0.1 makes sure
        // it has happened.
        gameSeconds(1.1f);
        EXPECT_EQ(gm->isCompleted, c.completed) << c.survive;
        EXPECT_EQ(gm->isOver, c.over) << c.survive;
        EXPECT_EQ(gm->failureReason(), c.reason) << c.survive;
    }
}

}  // namespace
}  // namespace o17
