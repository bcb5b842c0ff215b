// SPDX-License-Identifier: MIT
// The player camera: the toggle button's press, tap and hold, third person's distances, the
// line-of-sight pull-in, aiming and scroll zoom, the follow smoothing, the pause, the bullet camera's
// hand-off, third-person aiming, and the first-person landing dip.
#include "platform/bullet_camera.h"
#include "platform/models.h"
#include "tests/camera/camera_test_support.h"

namespace o17::test {
namespace {

using N = std::string;

// ---- the toggle button ----

struct ToggleCase {
    // Also the source of the gtest case name, so two rows may not turn into the same name once
    // their punctuation is replaced by underscores.
    const char* name;
    bool startInThirdPerson;
    float held;  ///< seconds the button is held; 0: a tap of one frame
    bool allowFirstPerson;
    bool allowThirdPerson;
    // Expected `rotating` while the button is still down, or one frame after a tap.
    bool rotatingWhileHeld;
    // Expected `thirdPersonActive` a frame after the release. It stays true during the switch
    // back, because that switch only begins with the release and takes further frames.
    bool thirdPersonAfter;
    bool switchingAfter;
};

// The second to fourth rows bracket the limit between a tap and a hold: a release after 0.3 s
// still starts the switch to first person, one after 1 s does not. In first person the press
// itself acts, so its release must not start a switch back.
const ToggleCase kToggleCases[] = {
    {"a press in first person brings up third person", false, 0.3f, true, true, true, true, false},
    {"a tap in third person starts the switch back", true, 0.0f, true, true, false, true, true},
    {"a hold of 0.3 s orbits, and its release still switches", true, 0.3f, true, true, true, true, true},
    {"a hold of 1 s only orbits", true, 1.0f, true, true, true, true, false},
    {"without allowFirstPerson a tap does nothing", true, 0.0f, false, true, false, true, false},
    {"without allowThirdPerson the button is ignored", false, 0.3f, true, false, false, false, false},
};

// Each row runs as its own test with a fresh SetUp, so unlike the looping tests below it needs no
// world reset between rows.
class CameraToggle : public CameraTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(CameraToggle, PressTapAndHold) {
    const ToggleCase& c = GetParam();
    CameraRig r = cameraRig();
    // Third person is entered before the two allow flags are changed, so a forbidden view affects
    // only the press under test and not the way into the starting state.
    if (c.startInThirdPerson) enterThirdPerson(r);
    r.cam->allowFirstPerson = c.allowFirstPerson;
    r.cam->allowThirdPerson = c.allowThirdPerson;
    if (c.held > 0.0f) {
        Input::press(InputNames::kCameraToggle);
        seconds(c.held);
        // Read before the release, since `rotating` must be false again one frame after it.
        EXPECT_EQ(r.cam->rotating, c.rotatingWhileHeld);
        Input::release(InputNames::kCameraToggle);
    } else {
        Input::tap(InputNames::kCameraToggle);
        frames(1);
        EXPECT_EQ(r.cam->rotating, c.rotatingWhileHeld);
    }
    // The release is only noticed when a frame runs. For a tap this is the second frame, by which
    // the switch back must still be under way.
    frames(1);
    EXPECT_FALSE(r.cam->rotating);
    EXPECT_EQ(r.cam->thirdPersonActive, c.thirdPersonAfter);
    EXPECT_EQ(r.cam->tpSwitching, c.switchingAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraToggle, ::testing::ValuesIn(kToggleCases),
                         [](const auto& info) {
                             N n = info.param.name;
                             // gtest accepts only letters, digits and underscores here, so "a hold
                             // of 0.3 s orbits" starts as "a_hold_of_0_3_s". The cast matters
                             // because std::isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// ---- third person's distances ----

TEST_F(CameraTest, ThirdPersonStartsCloseBehindTheEyesAndBacksOut) {
    for (bool sprinting : {false, true}) {
        SCOPED_TRACE(sprinting ? "sprinting" : "standing");
        CameraRig r = cameraRig();
        if (sprinting) {
            Input::press(InputNames::kRun);
            Input::setAxis(InputNames::kVertical, 1.0f);
            // The run key and forward axis stay down through the tap below, so the sprint is still
            // active when third person picks its start distance.
            seconds(0.5f);
            ASSERT_TRUE(r.walker->sprintActive);
        }
        Input::tap(InputNames::kCameraToggle);
        frames(1);
        // The set-up's start distance, eased once in the same frame.
        float start = sprinting ? 0.30f : 0.45f;
        // With a smoothed frame time of 1/60 s the factor is 0.15: standing gives 0.45 + 0.15 *
        // 6.05 = 1.3575 m, sprinting 0.30 + 0.15 * 6.2 = 1.23 m.
        float eased = math::lerp(start, 6.5f, Time::smoothDeltaTime() * 9.0f);
        EXPECT_NEAR(r.cam->smoothedDistance, eased, 1e-4f);
        // The wanted distance is at its full value from the first frame; only `smoothedDistance`
        // lags behind it.
        EXPECT_FLOAT_EQ(r.cam->zoomDistance, 6.5f);
        EXPECT_TRUE(r.cam->tpState);
        EXPECT_FALSE(r.sway->enabled());
        seconds(2.0f);
        EXPECT_NEAR(r.cam->smoothedDistance, 6.5f, 1e-3f);
        Input::reset();
        // A second rig needs an empty world. gtest itself runs SetUp before the body and TearDown
        // after it, so tearing down and setting up here in that order keeps the pairs matched.
        TearDown();
        SetUp();
    }
}

// The switch eases towards 0.65 m but ends as soon as the distance falls below 0.85 m. The goal
// has to lie under that limit: easing only creeps up on its goal, so with an equal or larger one
// the switch might never finish.
TEST_F(CameraTest, TheSwitchToFirstPersonEndsBelowTheSwitchDistance) {
    CameraRig r = cameraRig();
    enterThirdPerson(r);
    Input::tap(InputNames::kCameraToggle);
    // Bounds the wait to 300 frames, so a switch that never ends fails the assertion below instead
    // of hanging the test.
    int guard = 0;
    do {
        frames(1);
        // In the frame that ends the switch `tpSwitching` is already false and the distance is
        // reset to 0, so the limits are checked only while it is still running.
        if (r.cam->tpSwitching) {
            EXPECT_GE(r.cam->smoothedDistance, 0.85f);
            EXPECT_FLOAT_EQ(r.cam->zoomDistance, 0.65f);
        }
    } while (r.cam->thirdPersonActive && ++guard < 300);
    ASSERT_FALSE(r.cam->thirdPersonActive);
    EXPECT_FALSE(r.cam->tpSwitching);
    EXPECT_EQ(r.cam->smoothedDistance, 0.0f);
    EXPECT_EQ(r.cam->currentDistance, 0.0f);
    EXPECT_GT(r.cam->offsetAmt.y, 1.2f);  // on its way to the head height 1.27
    // Compared before another frame runs, as the character must be stamped with the time of the
    // very frame in which the switch ended.
    EXPECT_FLOAT_EQ(r.character->tpSwitchTime, Time::time());
    // The next frame tears third person down and the view is at the eyes again.
    frames(1);
    EXPECT_FALSE(r.cam->tpState);
    EXPECT_FALSE(r.look->thirdPerson);
    EXPECT_TRUE(r.sway->enabled());
    EXPECT_NEAR(r.camera->transform().position().y, r.walker->midPos, 0.05f);
}

// ---- line of sight ----

struct SightCase {
    const char* name;
    const char* wallTag;
    bool seeThroughInFront;  ///< a "Usable" board 1.5 m out, in front of the wall
    // What is added to the zoom distance: -4 on 6.5 m leaves the camera 2.5 m behind the player,
    // and 0 leaves it where it is.
    float correction;
};

const SightCase kSightCases[] = {
    {"a wall pulls the camera in front of it", "Untagged", false, 3.0f - 6.5f - 0.5f},
    {"a usable object does not", "Usable", false, 0.0f},
    {"an object without hit marks does not", "NoHitMark", false, 0.0f},
    {"a wall behind a usable object still does", "Untagged", true, 3.0f - 6.5f - 0.5f},
};

TEST_F(CameraTest, AdjustLineOfSightGivesTheCorrectionForTheFirstSolidObstacle) {
    for (const SightCase& c : kSightCases) {
        SCOPED_TRACE(c.name);
        CameraRig r = cameraRig();
        // The sphere of 0.3 m touches the wall's face at 3.3 m after its centre has gone 3 m.
        box("Wall", {0, 2, -3.8f}, {6, 4, 1})->tag = c.wallTag;
        if (c.seeThroughInFront) box("Board", {0, 1.5f, -1.5f}, {2, 2, 0.1f})->tag = "Usable";
        // No frame runs between placing the boxes and the cast, so physics has to be told of the
        // new positions here.
        Physics::syncTransforms();
        // Set by hand because the rig is still in first person; the expected corrections are
        // worked out from 6.5 m.
        r.cam->zoomDistance = 6.5f;
        EXPECT_NEAR(r.cam->AdjustLineOfSight({0, 1.5f, 0}, {0, 0, -1}), c.correction, 1e-3f);
        TearDown();
        SetUp();
    }
}

TEST_F(CameraTest, ThePlayersOwnCollidersNeverPullTheCameraIn) {
    CameraRig r = cameraRig();
    // Fills z from -1.5 to -2.5 across the line of sight and has no see-through tag set, so being
    // a child of the player is what has to exempt it.
    GameObject* carried = child(r.player, "Carried", {0, 1.5f, -2.0f});
    carried->addComponent<BoxCollider>()->size = {1, 1, 1};
    Physics::syncTransforms();
    r.cam->zoomDistance = 6.5f;
    EXPECT_EQ(r.cam->AdjustLineOfSight({0, 1.5f, 0}, {0, 0, -1}), 0.0f);
}

TEST_F(CameraTest, AWallBehindThePlayerKeepsTheCameraInFrontOfIt) {
    CameraRig r = cameraRig();
    box("Wall", {0, 2, -3.8f}, {6, 4, 1});
    Physics::syncTransforms();
    Input::tap(InputNames::kCameraToggle);
    for (int i = 0; i < 180; ++i) {
        frames(1);
        // Never further out than the hit distance while the distance settles.
        EXPECT_LE(r.cam->smoothedDistance + r.cam->currentDistance, 3.0f + 1e-4f) << "frame " << i;
    }
    // The same sum as in the direct test, 3 - 6.5 - 0.5, now reached through the camera's own
    // update.
    EXPECT_NEAR(r.cam->targetDistance, -4.0f, 1e-3f);
    // The zoom distance and the pull-in are eased separately and added: 6.5 - 4 = 2.5 m. The loop
    // above therefore checks the sum in each frame, not just at the end.
    EXPECT_NEAR(r.cam->smoothedDistance + r.cam->currentDistance, 2.5f, 0.01f);
    Vec3 at = r.camera->transform().position();
    EXPECT_NEAR(at.z, -2.5f, 0.02f);
    EXPECT_GT(at.z, -3.3f + 0.3f);  // clear of the wall's face
}

// ---- zoom ----

TEST_F(CameraTest, AimingRemembersTheDistanceAndRestoresIt) {
    CameraRig r = cameraRig();
    enterThirdPerson(r);
    Input::press(InputNames::kAim);
    // The weapon has to become zoomed before the camera can react to it, hence more than one
    // frame.
    frames(3);
    ASSERT_TRUE(r.fps->zoomed);
    EXPECT_TRUE(r.cam->zoomState);
    EXPECT_FLOAT_EQ(r.cam->previousZoomDist, 6.5f);
    // The aiming distance equals the nearest one that scrolling allows, see "no nearer than
    // minZoom" below.
    EXPECT_FLOAT_EQ(r.cam->zoomDistance, 1.45f);
    Input::release(InputNames::kAim);
    frames(2);
    EXPECT_FALSE(r.cam->zoomState);
    EXPECT_FLOAT_EQ(r.cam->zoomDistance, 6.5f);
}

TEST_F(CameraTest, AScopedWeaponIsAimedInFirstPersonAndTheViewComesBack) {
    CameraRig r = cameraRig();
    // With this flag on the weapon, aiming leaves third person altogether instead of moving the
    // camera closer. `tpScopeState` records that the aim caused it, so letting go of the aim
    // brings the view back without a press of the toggle.
    r.guns[0]->fpZoomInThirdPerson = true;
    enterThirdPerson(r);
    Input::press(InputNames::kAim);
    frames(3);
    EXPECT_FALSE(r.cam->thirdPersonActive);
    EXPECT_TRUE(r.cam->tpScopeState);
    EXPECT_FALSE(r.cam->tpState);
    Input::release(InputNames::kAim);
    frames(2);
    EXPECT_TRUE(r.cam->thirdPersonActive);
    EXPECT_FALSE(r.cam->tpScopeState);
}

struct ScrollCase {
    const char* name;
    bool orbiting;
    bool aiming;
    float axis;
    float zoomDistance;
};

const ScrollCase kScrollCases[] = {
    {"orbiting: each unit of axis is -5 m", true, false, 0.2f, 5.5f},
    {"orbiting: no farther than maxZoom", true, false, -2.0f, 10.0f},
    {"orbiting: no nearer than minZoom", true, false, 2.0f, 1.45f},
    {"not orbiting: no change", false, false, 0.2f, 6.5f},
    {"aiming: no change", true, true, 0.2f, 6.5f},
};

TEST_F(CameraTest, TheScrollAxisZoomsOnlyWhileOrbitingAndNotAiming) {
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(c.name);
        CameraRig r = cameraRig();
        enterThirdPerson(r);
        if (c.aiming) Input::press(InputNames::kAim);
        if (c.orbiting) Input::press(InputNames::kCameraToggle);
        seconds(0.3f);
        Input::setAxis(InputNames::kScroll, c.axis);
        frames(1);
        // The axis is up for a single frame, so the step is counted once.
        Input::setAxis(InputNames::kScroll, 0.0f);
        // A release counted as a tap would start the switch to first person and set the zoom
        // distance to 0.65, hiding the scroll result.
        seconds(0.5f);  // held past a tap
        Input::release(InputNames::kCameraToggle);
        Input::release(InputNames::kAim);
        // Gives the released aim time to restore the remembered distance, which is why the aiming
        // row expects 6.5 and not 1.45.
        frames(2);
        EXPECT_NEAR(r.cam->zoomDistance, c.zoomDistance, 1e-4f);
        TearDown();
        SetUp();
    }
}

// ---- follow ----

TEST_F(CameraTest, TheCameraFollowsRigidlyRightAfterThePlayerWasPlaced) {
    CameraRig r = cameraRig();
    seconds(1.0f);
    // Moves the player in one jump, runs one frame and returns how far the follow point still
    // lags: about 0 when it follows rigidly, metres when it is smoothed.
    auto teleport = [&](const Vec3& to) {
        r.player->transform().setPosition(to);
        Physics::syncTransforms();
        frames(1);
        return math::distance(r.cam->tempLerpPos, r.player->transform().position());
    };
    // Marks the player as placed just now. The window of rigid following has to be over 0.8 s
    // later, where the 5 m jump leaves more than 1 m of lag.
    r.cam->movingTime = Time::time();
    EXPECT_LT(teleport({5, 0, 0}), 1e-3f);
    seconds(0.8f);
    EXPECT_GT(teleport({10, 0, 0}), 1.0f);  // smoothed again
    // While the world recentres, the follow point jumps along.
    auto* recenter = r.player->addComponent<WorldRecenter>();
    r.cam->RecenterComponent = recenter;
    // Lets the follow point catch up with the last jump, so the next result depends on the
    // recentring alone.
    seconds(1.0f);
    recenter->recenterTime = Time::time();
    EXPECT_LT(teleport({0, 0, 0}), 1e-3f);
}

// The remainder keeps the sign, so -370 becomes -10 and not 350. It must come before the clamp:
// 370 clamped first would stop at 360, and -385 first becomes -25, which is just inside the lower
// limit.
TEST_F(CameraTest, ClampAngleWrapsByRemainderThenClamps) {
    CameraRig r = cameraRig();
    struct {
        float angle, lo, hi, out;
    } cases[] = {{370, -360, 360, 10}, {-370, -360, 360, -10}, {720, -360, 360, 0},
                 {100, -25, 85, 85},   {-30, -25, 85, -25},    {-385, -25, 85, -25}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(r.cam->ClampAngle(c.angle, c.lo, c.hi), c.out) << c.angle;
}

// ---- holding still ----

TEST_F(CameraTest, NothingMovesWhileTheGameIsPaused) {
    CameraRig r = cameraRig();
    enterThirdPerson(r);
    Vec3 at = r.camera->transform().position();
    Quat turned = r.camera->transform().rotation();
    float distance = r.cam->smoothedDistance;
    float dip = r.cam->landValue;
    // Frames still run at a time scale of 0, with look input and a toggle tap waiting. The
    // comparisons below are exact, as even a tiny drift per frame would add up during a long
    // pause.
    Time::setTimeScale(0.0f);
    Input::setAxis(InputNames::kLookX, 5.0f);
    Input::tap(InputNames::kCameraToggle);
    frames(30);
    EXPECT_EQ(r.camera->transform().position(), at);
    EXPECT_EQ(r.camera->transform().rotation(), turned);
    EXPECT_EQ(r.cam->smoothedDistance, distance);
    EXPECT_EQ(r.cam->landValue, dip);
    EXPECT_FALSE(r.cam->tpSwitching);
    Time::setTimeScale(1.0f);
}

TEST_F(CameraTest, TheBulletCameraHasTheViewWhileItFollowsABullet) {
    CameraRig r = cameraRig();
    enterThirdPerson(r);
    GameObject* show = createObject("BulletCamera");
    GameObject* view = createObject("BulletView");
    // A second camera marked as main, so a lookup through the main camera alone could return the
    // wrong object.
    view->addComponent<Camera>()->isMain = true;
    auto* bullets = show->addComponent<BulletCamera>();
    bullets->view = view;
    frames(1);
    bullets->following = true;
    Vec3 at = r.camera->transform().position();
    float distance = r.cam->smoothedDistance;
    Input::setAxis(InputNames::kLookX, 5.0f);
    frames(20);
    EXPECT_EQ(r.camera->transform().position(), at);
    EXPECT_EQ(r.cam->smoothedDistance, distance);
    // Whoever needs the player still finds it through the player camera, not the drawing view.
    EXPECT_EQ(CameraControl::current(), r.cam);
    bullets->following = false;
    frames(20);
    // The look axis is still held, so the view moves again as soon as the bullet camera lets go.
    EXPECT_NE(r.camera->transform().position(), at);
}

TEST_F(CameraTest, ThirdPersonShotsHitWhereTheSightsPoint) {
    CameraRig r = cameraRig();
    // A negative x puts the camera at +x. The target spans x 0.4 to 0.8, on the camera's line and
    // 0.4 m beside a shot straight ahead from the eyes.
    r.cam->offset = {-0.6f, 1.2f};  // over the right shoulder
    // On the camera's line of sight, clear of the player's own.
    DamageProbe* target = this->target("Target", {0.6f, 1.2f, 20.0f}, {0.4f, 0.4f, 0.4f});
    Physics::syncTransforms();
    // Fires for one frame and waits before the next shot. It returns the total hits so far, so the
    // 1 after the second call means that only that shot hit.
    auto shoot = [&] {
        Input::press(InputNames::kFire);
        frames(1);
        Input::release(InputNames::kFire);
        seconds(0.3f);
        return target->taken.size();
    };
    EXPECT_EQ(shoot(), 0u);  // first person: the eyes look past it
    enterThirdPerson(r, 3.0f);
    EXPECT_EQ(shoot(), 1u);
}

TEST_F(CameraTest, TheThirdPersonBodyDoesNotHinderThePlayersOwnWalk) {
    float walked[2] = {0, 0};
    for (bool third : {false, true}) {
        CameraRig r = cameraRig();
        GameObject* body = child(r.player, "Body", {0, 0, 0});
        // Starts hidden; entering third person has to switch the body on, which is checked before
        // the walk.
        body->setActive(false);
        body->addComponent<Model>()->kind = "soldier";
        r.character->model = body;
        if (third) enterThirdPerson(r);
        EXPECT_EQ(body->activeSelf(), third);
        float from = r.player->transform().position().z;
        Input::setAxis(InputNames::kVertical, 1.0f);
        seconds(1.0f);
        // The bool is the index: 0 is the walk in first person, 1 the walk in third.
        walked[third] = r.player->transform().position().z - from;
        Input::reset();
        TearDown();
        SetUp();
    }
    // Without this, two players that never moved would pass the comparison below.
    EXPECT_GT(walked[0], 2.0f);
    EXPECT_NEAR(walked[1], walked[0], 0.01f);
}

// ---- the landing dip ----

TEST_F(CameraTest, TheLandingDipGoesDownAndBackUpWithinLandTime) {
    CameraRig r = cameraRig();
    seconds(1.0f);
    r.walker->setEnabled(false);  // the test moves the walker's state itself
    r.walker->jumping = true;
    seconds(0.5f);
    EXPECT_FALSE(r.cam->landState);
    EXPECT_EQ(r.cam->landValue, 0.0f);
    // The change of `jumping` from true to false is what starts the dip.
    r.walker->jumping = false;
    std::vector<float> dip;
    for (int i = 0; i < 25; ++i) {
        frames(1);
        dip.push_back(r.cam->landValue);
        EXPECT_FLOAT_EQ(r.cam->gunDown, r.cam->landValue * 0.3f);
        EXPECT_FLOAT_EQ(r.sights->jumpAmt, r.cam->gunDown);
    }
    auto deepest = std::min_element(dip.begin(), dip.end());
    // The dip sinks by 1/60 per frame, so it cannot stop exactly at -0.175: ten frames give -0.167
    // and eleven -0.183, both within one step.
    EXPECT_NEAR(*deepest, -0.175f, 1.0f / 60.0f);
    EXPECT_NEAR(dip.front(), -1.0f / 60.0f, 1e-5f);
    for (auto it = dip.begin(); it + 1 <= deepest; ++it) EXPECT_NEAR(*(it + 1) - *it, -1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(dip.back(), 0.0f);
    // At least 3 of the 25 frames are back at 0, so the dip lasts 22 frames at most, about 0.37 s.
    EXPECT_GE(std::count(dip.begin(), dip.end(), 0.0f), 3);
}

TEST_F(CameraTest, TheLandingDipCountsLongFramesAsATenthOfASecondAndWaitsForThePlacement) {
    CameraRig r = cameraRig();
    seconds(1.0f);
    r.walker->setEnabled(false);
    r.walker->jumping = true;
    seconds(0.5f);
    r.walker->jumping = false;
    // A single frame of 0.25 s would sink the dip by 0.25 at its rate of 1 per second; the step is
    // capped at 0.1 s, giving -0.1.
    World::get().frame(0.25f);
    EXPECT_NEAR(r.cam->landValue, -0.1f, 1e-5f);
    // Aiming: a tenth of the dip for the weapon; and nothing at all right after a placement.
    Input::press(InputNames::kAim);
    r.cam->movingTime = Time::time();
    r.walker->jumping = true;
    // Long enough for the first dip to end and the aim to settle, yet the placement must still
    // count as recent at the second landing.
    seconds(0.5f);
    r.walker->jumping = false;
    frames(1);
    ASSERT_TRUE(r.fps->zoomed);
    EXPECT_LT(r.cam->landValue, 0.0f);
    EXPECT_FLOAT_EQ(r.cam->gunDown, r.cam->landValue * 0.1f);
    // The camera still dips and `gunDown` is computed, but it is not passed on to the sights.
    EXPECT_EQ(r.sights->jumpAmt, 0.0f);
}

}  // namespace
}  // namespace o17::test
