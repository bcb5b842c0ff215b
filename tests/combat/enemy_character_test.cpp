// SPDX-License-Identifier: MIT
// Scripted enemy characters: walking, standing, falling, fighting and being knocked down, fleeing
// once the player fires, and the characters a scene left without the target their state needs.
#include "combat/enemy_character.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

class EnemyCharacterTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        loadFixture("enemies");
    }
    void TearDown() override {
        Input::reset();
        CombatTest::TearDown();
    }
    template <class T = Enemy>
    static T& character(const std::string& name) {
        return *object(name)->getComponent<T>();
    }
    static Vec3 position(const std::string& name) { return object(name)->transform().position(); }
};

TEST_F(EnemyCharacterTest, AWalkerHeadsForItsGoalWhileAStationaryOneStaysPut) {
    gameSeconds(2.0f);
    Enemy& walker = character("Walker");
    EXPECT_EQ(walker.state, 0);
    EXPECT_GT(position("Walker").z, 4.0f);  // about 3 m/s once it has turned and steered
    EXPECT_NEAR(position("Walker").x, 0.0f, 0.05f);
    EXPECT_TRUE(object("Walker")->getComponent<Animation>()->isPlaying("Run"));

    Enemy1& standing = character<Enemy1>("Standing");
    EXPECT_EQ(standing.state, 1);
    EXPECT_TRUE(standing.isGrounded);
    EXPECT_NEAR(position("Standing").x, 10.0f, 1e-3f);
    EXPECT_NEAR(position("Standing").z, 0.0f, 1e-3f);
    EXPECT_TRUE(object("Standing")->getComponent<Animation>()->isPlaying("Idle"));
}

TEST_F(EnemyCharacterTest, ACharacterOffTheGroundForOneSecondFallsAtNinetyTimesItsSpeed) {
    frames(60);
    Enemy& falling = character("Falling");
    EXPECT_FALSE(falling.isGrounded);
    EXPECT_NEAR(falling.fallvelocity, -90.0f, 1e-3f);
    float y = position("Falling").y;
    frames(1);
    // The next frame moves by (-90 - 1.5) × Speed 3 × 1/60 straight down, the speed grown first.
    EXPECT_NEAR(position("Falling").y - y, -90.0f * 3.0f / 60.0f, 0.01f);
}

TEST_F(EnemyCharacterTest, AnAttackerFightsItsVictimWhichIsKnockedDownOnceAndRemovedAfterItsLifeTime) {
    ObjectRef victim = object("Victim");
    Enemy& attacker = character("Attacker");
    float firstHitAt = -1.0f;
    for (int i = 0; i < 600 && firstHitAt < 0.0f; ++i) {
        frames(1);
        if (victim->getComponent<Enemy1>()->once) firstHitAt = Time::time();
    }
    ASSERT_GT(firstHitAt, 0.0f);
    EXPECT_TRUE(attacker.isAttacking);
    EXPECT_LE(math::distance(position("Attacker"), position("Victim")), 2.0f + 0.1f);
    EXPECT_TRUE(object("Attacker")->getComponent<Animation>()->isPlaying("fight a"));
    // The victim's own state (idle) fades its clip back in at its next frame step.
    EXPECT_EQ(victim->getComponent<Animation>()->current(), "Idle");

    // "getHit" keeps coming every frame; only the first one counts.
    while (Time::time() < firstHitAt + 2.9f) frames(1);
    EXPECT_TRUE(victim);
    while (Time::time() < firstHitAt + 3.05f) frames(1);
    EXPECT_FALSE(victim);
    frames(10);
    EXPECT_TRUE(attacker.isAttacking);  // fights on for good
}

TEST_F(EnemyCharacterTest, AGetHitReceivedTwiceRemovesTheCharacterOnceAfterTheFirst) {
    ObjectRef standing = object("Standing");
    frames(1);
    sendMessage(standing.get(), "getHit");
    gameSeconds(1.0f);
    sendMessage(standing.get(), "getHit");
    gameSeconds(1.9f);
    EXPECT_TRUE(standing);
    gameSeconds(0.2f);
    EXPECT_FALSE(standing);
}

TEST_F(EnemyCharacterTest, AFleeingCharacterFleesFromItsFirstReRollAfterThePlayerFired) {
    Enemy& runner = character("Runner");
    frames(1);
    EXPECT_NE(runner.state, 2);
    EXPECT_EQ(logCount("Escaping"), 1);
    EXPECT_FALSE(runner.isEscaping);

    Input::press("Fire1");
    frames(2);
    Input::release("Fire1");
    EXPECT_TRUE(runner.isEscaping);
    EXPECT_NE(runner.state, 2);  // not before the next re-roll
    runner.timethink = 0;
    frames(2);
    EXPECT_EQ(runner.state, 2);
    EXPECT_FLOAT_EQ(runner.Speed, 4.0f);
    EXPECT_GE(logCount("escaper"), 1);
    EXPECT_LE(std::abs(runner.targetPosition.x), 200.0f);
}

TEST_F(EnemyCharacterTest, CharactersWithoutTheirTargetSkipThatStepWithOneLogLine) {
    gameSeconds(1.0f);
    EXPECT_EQ(logCount("error: Enemy on LostAttacker: no attack target (targetAttack); that step is skipped"), 1);
    EXPECT_EQ(logCount("error: Enemy1 on LostWalker: no walk target (targetPosition1); that step is skipped"), 1);
    EXPECT_NEAR(position("LostWalker").x, 20.0f, 1e-3f);
    EXPECT_NEAR(position("LostAttacker").z, -20.0f, 1e-3f);
}

}  // namespace
}  // namespace o17
