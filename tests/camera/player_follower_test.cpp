// SPDX-License-Identifier: MIT
// The companion that walks after the player: where it starts decides whether it walks, it stops for
// good once near, and it logs its distance every physics step.
#include "camera/player_follower.h"
#include "tests/fps/fps_test_support.h"

#include <algorithm>

namespace o17::test {
namespace {

class FollowerTest : public FpsTest {
protected:
    /// A follower at `at` with a walking pace (1.5 m/s) and the player (a bare object) at the origin.
    PlayerFollower* follower(const Vec3& at) {
        playerObj = createObject("Player");
        GameObject* go = World::get().create("Companion", false);
        go->transform().setPosition(at);
        auto* mover = go->addComponent<CharacterController>();
        mover->radius = 0.35f;
        mover->height = 1.8f;
        mover->center = {0, 0.9f, 0};
        clips = go->addComponent<Animation>();
        clips->playAutomatically = false;
        auto* f = go->addComponent<PlayerFollower>();
        f->maxForwardSpeed = 0.15f;
        f->Idle = "Idle";
        f->Walk = "walk";
        f->targetPlayer = playerObj;
        World::get().enterScene(*go);
        Physics::syncTransforms();
        return f;
    }
    float distance(const PlayerFollower* f) const {
        Vec3 a = f->transform().position(), b = playerObj->transform().position();
        a.y = b.y = 0.0f;
        return math::distance(a, b);
    }
    static int logged(const std::string& line) {
        return static_cast<int>(std::count(Debug::lines().begin(), Debug::lines().end(), line));
    }
    GameObject* playerObj = nullptr;
    Animation* clips = nullptr;
};

TEST_F(FollowerTest, StartsIdleAndStopsAtOnceWhenPlacedNear) {
    PlayerFollower* f = follower({2, 0, 0});
    frames(1);
    EXPECT_EQ(clips->clip, "Idle");
    seconds(2.0f);
    EXPECT_TRUE(f->isNear);
    EXPECT_NEAR(distance(f), 2.0f, 0.01f);
    EXPECT_EQ(logged("InSide Outer IF"), 0);
    EXPECT_EQ(clips->clip, "Idle");
}

TEST_F(FollowerTest, WalksUpToThreeMetresThenStaysForGood) {
    PlayerFollower* f = follower({10, 0, 0});
    seconds(1.0f);
    EXPECT_FALSE(f->isNear);
    EXPECT_EQ(clips->clip, "walk");
    EXPECT_GT(logged("Inside Inner IF"), 0);
    seconds(6.0f);
    ASSERT_TRUE(f->isNear);
    EXPECT_LE(distance(f), 3.0f);
    EXPECT_GT(distance(f), 2.9f);  // a walking pace does not overshoot
    EXPECT_EQ(clips->clip, "Idle");
    // The player walks off: the follower stays where it stopped.
    Vec3 stopped = f->transform().position();
    playerObj->transform().setPosition({-30, 0, 0});
    seconds(2.0f);
    EXPECT_LT(math::distance(f->transform().position(), stopped), 0.01f);
}

TEST_F(FollowerTest, BeyondItsRangeItOnlyLogsTheDistanceUntilThePlayerComesNear) {
    PlayerFollower* f = follower({25, 0, 0});
    Debug::clear();
    seconds(1.0f);
    EXPECT_GT(logged("Distance: 25"), 40);  // every step of 0.02 s
    EXPECT_EQ(logged("InSide Outer IF"), 0);
    EXPECT_NEAR(distance(f), 25.0f, 0.01f);
    EXPECT_FALSE(f->isNear);
    playerObj->transform().setPosition({10, 0, 0});
    seconds(1.0f);
    EXPECT_GT(logged("InSide Outer IF"), 0);
    EXPECT_LT(distance(f), 14.0f);
}

TEST_F(FollowerTest, InTheAirItKeepsItsLastMovementAndFalls) {
    PlayerFollower* f = follower({10, 3, 0});
    frames(6);
    // Never grounded yet: no horizontal movement, only the fall.
    EXPECT_EQ(f->moveDirection.x, 0.0f);
    EXPECT_EQ(f->moveDirection.z, 0.0f);
    EXPECT_LT(f->moveDirection.y, 0.0f);
    EXPECT_LT(f->transform().position().y, 3.0f);
    EXPECT_NEAR(f->transform().position().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace o17::test
