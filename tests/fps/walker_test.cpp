// SPDX-License-Identifier: MIT
// The walker: movement on a floor with gravity, stances and their heights, head room, leaning with
// its wall limit, jumps and falls with fall damage, and the movement group of the input state.
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

class FpsWalkerTest : public FpsTest {};

TEST_F(FpsWalkerTest, WalksOnTheFloorAtWalkingSpeedAndStaysOnIt) {
    PlayerRig rig = player({0, 0, 0});
    frames(10);
    EXPECT_TRUE(rig.walker->grounded);
    EXPECT_NEAR(rig.player->transform().position().y, 0.0f, 0.05f);
    Input::setAxis("Vertical", 1.0f);
    seconds(2.0f);
    // The position is taken before the input is released. No frame runs between the release and
    // the two state checks below, so they still describe the walking player.
    Vec3 at = rig.player->transform().position();
    Input::setAxis("Vertical", 0.0f);
    EXPECT_TRUE(rig.walker->moving);
    EXPECT_TRUE(rig.walker->grounded);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    // Two seconds at 4 m/s, less the first moments of speeding up.
    EXPECT_GT(at.z, 7.0f);
    // Two seconds at full speed make 8 m, and the extra 0.05 m is tolerance.
    EXPECT_LT(at.z, 8.05f);
    EXPECT_FLOAT_EQ(rig.walker->fallingDistance, 0.0f);
    // Releasing the axis does not have to stop the walker at once, so it gets a second to slow
    // down.
    seconds(1.0f);
    EXPECT_FALSE(rig.walker->moving);
}

TEST_F(FpsWalkerTest, SprintingIsFasterAndStopsWhenCrouching) {
    PlayerRig rig = player({0, 0, 0});
    frames(5);
    Input::setAxis("Vertical", 1.0f);
    Input::press("Run");
    seconds(1.0f);
    EXPECT_TRUE(rig.walker->sprintActive);
    EXPECT_NEAR(math::length(rig.walker->velocity), rig.walker->sprintSpeed, 0.3f);
    // The run button and the forward axis both stay held, so the sprint can only end because of
    // the crouch.
    Input::tap("Crouch");
    seconds(1.0f);
    EXPECT_TRUE(rig.walker->crouched);
    EXPECT_FALSE(rig.walker->sprintActive);
    EXPECT_NEAR(math::length(rig.walker->velocity), rig.walker->crouchSpeed, 0.3f);
}

TEST_F(FpsWalkerTest, StancesSetTheCapsuleAndTheEyeHeight) {
    struct Row {
        const char* press;
        bool crouched, prone;
        float height, eye;
    };
    // From standing: crouch, crouch again (stand), prone, crouch (up to crouching), jump (stand up).
    const Row rows[] = {
        {"Crouch", true, false, 1.1f, 0.95f}, {"Crouch", false, false, 1.8f, 1.6f}, {"Prone", false, true, 0.8f, 0.45f},
        {"Crouch", true, false, 1.1f, 0.95f}, {"Jump", false, false, 1.8f, 1.6f},
    };
    PlayerRig rig = player({0, 0, 0});
    frames(5);
    // One player goes through all the rows, and each row starts in the stance the one before it
    // left. Reordering or removing a row changes what the later presses do.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.press);
        Input::tap(row.press);
        // The stance gets a second to finish changing, because the heights are compared almost
        // exactly.
        seconds(1.0f);
        EXPECT_EQ(rig.walker->crouched, row.crouched);
        EXPECT_EQ(rig.walker->prone, row.prone);
        EXPECT_NEAR(rig.body->height, row.height, 1e-4f);
        // A centre at half the height keeps the bottom of the capsule at the player's origin, for
        // example 0.9 for 1.8 m and 0.4 for 0.8 m.
        EXPECT_NEAR(rig.body->center.y, row.height * 0.5f, 1e-4f);
        EXPECT_NEAR(rig.walker->midPos, row.eye, 1e-4f);
        EXPECT_NEAR(rig.player->transform().position().y, 0.0f, 0.05f);  // the feet stay on the floor
    }
}

TEST_F(FpsWalkerTest, NoStandingUpUnderALowCeiling) {
    box("Ceiling", {0, 1.45f, 0}, {6, 0.2f, 6});  // underside at 1.35 m
    PlayerRig rig = player({0, 0, 0});
    // The stance is set directly before any frames are run here. A standing capsule of 1.8 m would
    // already reach through the ceiling, while the crouched one of 1.1 m fits under 1.35 m.
    rig.walker->crouched = true;
    seconds(1.0f);
    EXPECT_NEAR(rig.body->height, 1.1f, 1e-4f);
    // The refusal is checked twice, first through the return value of the direct call and then
    // through the crouch button, which must leave stance and capsule as they were.
    EXPECT_FALSE(rig.walker->StandUp());
    Input::tap("Crouch");
    seconds(0.5f);
    EXPECT_TRUE(rig.walker->crouched);
    EXPECT_NEAR(rig.body->height, 1.1f, 1e-4f);
}

TEST_F(FpsWalkerTest, LeansOutToTheLeanDistanceButNotThroughAWall) {
    PlayerRig rig = player({0, 0, 0});
    frames(5);
    // The lean collider is on only during a lean. It is checked here before the first lean and
    // again at the end, after the return to upright.
    EXPECT_FALSE(rig.walker->leanCol->enabled());
    Input::press("LeanRight");
    seconds(1.0f);
    EXPECT_FLOAT_EQ(rig.walker->leanAmt, 1.0f);
    EXPECT_NEAR(rig.walker->leanPos, rig.walker->leanDistance, 1e-4f);
    EXPECT_TRUE(rig.walker->leanCol->enabled());
    Vec3 eye = rig.lean->transform().position();
    // The player stands at the origin facing +Z, so the world x of the eye is the lean offset
    // itself, positive to the right.
    EXPECT_NEAR(eye.x, rig.walker->leanDistance, 1e-3f);
    EXPECT_NEAR(eye.y, 1.6f, 0.05f);
    Input::release("LeanRight");
    Input::press("LeanLeft");
    seconds(1.0f);
    EXPECT_FLOAT_EQ(rig.walker->leanAmt, -1.0f);
    EXPECT_NEAR(rig.walker->leanPos, -rig.walker->leanDistance, 1e-4f);

    // A wall 0.45 m to the left keeps the eye 0.25 m off it.
    box("Wall", {-0.55f, 1.5f, 0}, {0.2f, 3, 3});
    // The lean button is still held when the wall appears, so the limit must also act on a lean
    // already under way. The near face is at -0.55 + 0.1 = -0.45, and 0.25 m of clearance puts the
    // eye at -0.2.
    seconds(0.2f);
    EXPECT_NEAR(rig.walker->leanPos, -0.2f, 0.01f);
    Input::release("LeanLeft");
    seconds(1.0f);
    EXPECT_FLOAT_EQ(rig.walker->leanAmt, 0.0f);
    EXPECT_FALSE(rig.walker->leanCol->enabled());
}

TEST_F(FpsWalkerTest, JumpsAndLands) {
    PlayerRig rig = player({0, 0, 0});
    frames(5);
    Input::tap("Jump");
    // Ten frames are about a sixth of a second, early enough to find the player still in the air.
    frames(10);
    EXPECT_TRUE(rig.walker->jumping);
    EXPECT_FALSE(rig.walker->grounded);
    EXPECT_GT(rig.player->transform().position().y, 0.3f);
    seconds(1.5f);
    EXPECT_FALSE(rig.walker->jumping);
    EXPECT_TRUE(rig.walker->grounded);
    // Landing from an ordinary jump must not count as a harmful fall.
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 100.0f);
}

TEST_F(FpsWalkerTest, LongFallsHurtByTheMetresBeyondTheThreshold) {
    struct Row {
        float height, hitPoints;
    };
    // A 3 m fall costs nothing, 10 m costs half of the 100 points, and 16 m takes them all and
    // kills.
    const Row rows[] = {{3.0f, 100.0f}, {10.0f, 50.0f}, {16.0f, 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        // Each row starts in a fresh world, so that damage or death from the row before is not
        // carried over. The floor has to be built again, with its top at y = 0, so the start
        // height is also the length of the fall.
        World::get().reset();
        box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        PlayerRig rig = player({0, row.height, 0});
        frames(20);
        // The distance is read in mid-fall, because it is back at zero once the player has landed.
        EXPECT_GT(rig.walker->fallingDistance, 0.5f);
        seconds(3.0f);
        EXPECT_TRUE(rig.walker->grounded);
        EXPECT_FLOAT_EQ(rig.walker->fallingDistance, 0.0f);
        EXPECT_NEAR(rig.fps->hitPoints, row.hitPoints, 0.5f);
        EXPECT_EQ(rig.fps->dead, row.hitPoints == 0.0f);
    }
}

TEST_F(FpsWalkerTest, AMovementGroupSwitchedOffHoldsThePlayerStill) {
    PlayerRig rig = player({0, 0, 0});
    GameObject* group = child(rig.player, "Movement", {0, 0, 0});
    World::get().enterScene(*group);
    rig.input->movementGroup = group;
    group->setActive(false);
    frames(5);
    // The axis stays held through both halves, so switching the group is the only thing that can
    // start the player moving.
    Input::setAxis("Vertical", 1.0f);
    seconds(1.0f);
    EXPECT_NEAR(rig.player->transform().position().z, 0.0f, 1e-3f);
    group->setActive(true);
    seconds(1.0f);
    EXPECT_GT(rig.player->transform().position().z, 2.0f);
}

TEST_F(FpsWalkerTest, TheLookInputTurnsThePlayerAndTiltsTheView) {
    PlayerRig rig = player({0, 0, 0});
    frames(2);
    Input::setAxis("Mouse X", 3.0f);
    Input::setAxis("Mouse Y", 4.0f);
    // Thirty frames at 3 must give 90 degrees, one degree per unit and frame. The same rate would
    // tilt the view by 120 degrees, so the vertical angle ends at its limit.
    frames(30);
    Input::setAxis("Mouse X", 0.0f);
    Input::setAxis("Mouse Y", 0.0f);
    frames(1);
    EXPECT_NEAR(rig.look->horizontal, 90.0f, 1e-3f);
    EXPECT_NEAR(rig.look->vertical, rig.look->maximumY, 1e-3f);  // clamped
    // Turning rotates the player's own object, which faces +X after 90 degrees, while the tilt is
    // read from the camera.
    EXPECT_NEAR(rig.player->transform().forward().x, 1.0f, 1e-3f);
    EXPECT_GT(rig.camera->transform().forward().y, 0.99f);
    // Recoil kicks the view and returns by itself.
    rig.look->vertical = 0.0f;
    // The view has just been levelled, so an upward direction in the next frame can only come from
    // the kick.
    rig.look->kick(2.0f, 0.0f);
    frames(1);
    EXPECT_GT(rig.camera->transform().forward().y, 0.0f);
    seconds(2.0f);
    EXPECT_NEAR(rig.look->recoilY, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace o17::test
