// SPDX-License-Identifier: MIT
// Sniper bullets in a physics world: flight with drop, hits reported to every receiver of the
// collider, the standard hit handling, and the bullet camera's slowed time and return.
#include "engine/core/world.h"
#include "platform/bullet_camera.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <vector>

namespace o17 {
namespace {

/// Writes down each hit it is told about.
class RecordingReceiver : public HitReceiver {
public:
    using Base = HitReceiver;
    // Values are copied out of the hit and the bullet because the bullet is destroyed after
    // striking, and tests look at them frames later.
    struct Seen {
        Vec3 point;
        int damage;
        Vec3 origin;
    };
    std::vector<Seen> seen;
    void onHit(const RaycastHit& hit, SniperBullet& bullet) override {
        seen.push_back({hit.point, bullet.damage, bullet.shotOrigin});
        // The standard handling still has to run: the test of impact effect, sound and push goes
        // through this receiver.
        HitReceiver::onHit(hit, bullet);
    }
};

constexpr float kFrame = 1.0f / 60.0f;

class SniperBulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is not part of the world and outlives its reset, so the type is added only
        // the first time.
        if (!Registry::get().find("RecordingReceiver")) Registry::get().add<RecordingReceiver>("RecordingReceiver");
        World::get().reset();
        Debug::clear();
    }
    void TearDown() override { World::get().reset(); }

    static GameObject* box(const std::string& name, const Vec3& at, const Vec3& size) {
        GameObject* go = createObject(name);
        go->transform().setPosition(at);
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
    /// A bullet at `from` flying along `direction`, launched at once.
    static SniperBullet* shoot(const Vec3& from, const Vec3& direction, float gravityScale = 1.0f) {
        GameObject* go = createObject("Bullet");
        go->transform().setPosition(from);
        // Position, rotation and gravity scale are set before launch, which starts the flight from
        // them. Damage and lifetime can still be changed afterwards, as some tests do.
        go->transform().setRotation(math::lookRotation(direction));
        auto* b = go->addComponent<SniperBullet>();
        b->gravityScale = gravityScale;
        b->launch();
        return b;
    }
    // Runs n frames of unscaled time. While the bullet camera slows the game, a bullet covers only
    // the slowed share of each frame.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(kFrame);
    }
    static int count(const std::string& name) {
        int n = 0;
        // Looks at root objects only and skips those already destroyed.
        for (GameObject* r : sceneRoots()) n += r->alive() && r->name == name;
        return n;
    }
};

TEST_F(SniperBulletTest, FliesAtItsSpeedAndDropsUnderGravity) {
    SniperBullet* b = shoot({0, 10, 0}, {0, 0, 1});
    const int n = 30;
    frames(n);
    float t = n * kFrame;
    Vec3 at = b->transform().position();
    // The bullet covers about 14 m in a frame, so a tolerance of 1 m would show a flight that is
    // one step short or long.
    EXPECT_NEAR(at.z, b->speed * t, 1.0f);
    float drop = 10.0f - at.y;
    // After 0.5 s the exact drop is about 1.23 m. Moving in steps strays a little from the curve,
    // and the tolerance, gravity times one frame times t, allows about 0.08 m.
    EXPECT_NEAR(drop, 0.5f * 9.81f * t * t, 9.81f * kFrame * t);
    EXPECT_LT(b->forward().y, 0.0f);  // it points along its curving path
    EXPECT_EQ(b->shotOrigin, Vec3(0, 10, 0));
}

TEST_F(SniperBulletTest, AHitGoesToEveryReceiverOfTheColliderAndEndsTheBullet) {
    GameObject* target = box("Target", {0, 1, 100}, {1, 2, 1});
    auto* first = target->addComponent<RecordingReceiver>();
    auto* second = target->addComponent<RecordingReceiver>();
    // Disabled on purpose: it shares the collider but must not be told of the hit.
    target->addComponent<RecordingReceiver>()->setEnabled(false);
    SniperBullet* b = shoot({0, 1, 0}, {0, 0, 1});
    // Set after launch, so the 42 seen below shows that damage is read at the moment of the hit.
    b->damage = 42;
    // The reference turns false once the object is destroyed, while the plain pointer b must not
    // be used after the hit.
    ObjectRef bullet = b->gameObject();
    frames(20);
    ASSERT_EQ(first->seen.size(), 1u);
    ASSERT_EQ(second->seen.size(), 1u);
    // The box is 1 m deep around z = 100, so its near face is at 99.5. One step is far longer than
    // the box, so the hit has to be found along the path and not at the places where frames end.
    EXPECT_NEAR(first->seen[0].point.z, 99.5f, 0.01f);
    EXPECT_EQ(first->seen[0].damage, 42);
    EXPECT_EQ(first->seen[0].origin, Vec3(0, 1, 0));
    EXPECT_FALSE(bullet);
    EXPECT_EQ(target->getComponents<RecordingReceiver>()[2]->seen.size(), 0u);
}

TEST_F(SniperBulletTest, DropBringsAFarShotDownOntoALowTarget) {
    // 300 m away the bullet has dropped about 0.6 m: under a level line it passes over the crate.
    for (float gravity : {1.0f, 0.0f}) {
        // Each round starts in an empty world, so the first crate and bullet cannot affect the
        // second.
        World::get().reset();
        // The crate's top is at 0.45 + 0.45 = 0.9 m, just under the level line at 1 m. A drop of
        // 0.6 m brings the bullet to about 0.4 m, well inside it.
        auto* crate = box("Crate", {0, 0.45f, 300}, {2, 0.9f, 1})->addComponent<RecordingReceiver>();
        shoot({0, 1.0f, 0}, {0, 0, 1}, gravity);
        frames(40);
        EXPECT_EQ(crate->seen.size(), gravity > 0 ? 1u : 0u) << "gravity " << gravity;
    }
}

TEST_F(SniperBulletTest, TheStandardHitPlacesTheImpactAndSoundAndPushesABody) {
    GameObject* effect = createObject("Spark");
    effect->setActive(false);
    GameObject* crate = box("Crate", {0, 1, 30}, {1, 1, 1});
    // Without gravity the crate stays at the height of the shot, and its speed along z can only
    // come from the hit.
    crate->addComponent<Rigidbody>()->useGravity = false;
    auto* receiver = crate->addComponent<RecordingReceiver>();
    receiver->impactEffect = effect;
    effect->setActive(true);
    effect->transform().setPosition({0, -50, 0});
    frames(1);
    shoot({0, 1, 0}, {0, 0, 1});
    // 30 m take about three frames, so the hit falls within these five.
    frames(5);
    EXPECT_EQ(count("Hit Audio"), 1);
    EXPECT_EQ(count("Spark"), 2);  // the original and its copy at the hit
    EXPECT_GT(crate->getComponent<Rigidbody>()->velocity().z, 1.0f);
    frames(130);  // the effect's two seconds
    EXPECT_EQ(count("Spark"), 1);
}

TEST_F(SniperBulletTest, AnUnhitBulletEndsAfterItsLifetime) {
    SniperBullet* b = shoot({0, 100, 0}, {0, 0, 1});
    // The limit is 30 frames. The bullet must still be there after 29 and gone after 32, which
    // leaves room for rounding on either side.
    b->maxLifetime = 0.5f;
    ObjectRef bullet = b->gameObject();
    frames(29);
    EXPECT_TRUE(bullet);
    frames(3);
    EXPECT_FALSE(bullet);
}

// Adds a bullet camera, its view and the shooter's view to the empty world, with a target 200 m
// down the line of fire. The camera must exist before a shot, because it takes over at launch.
class BulletCameraTest : public SniperBulletTest {
protected:
    void SetUp() override {
        // The base set-up goes first, since its world reset would destroy the objects made below.
        SniperBulletTest::SetUp();
        shooterView = createObject("PlayerCamera");
        view = createObject("BulletView");
        view->setActive(false);
        camera = createObject("BulletCamera")->addComponent<BulletCamera>();
        camera->view = view;
        camera->shooterView = shooterView;
        box("Target", {0, 1, 200}, {1, 2, 1});
    }
    GameObject* shooterView = nullptr;
    GameObject* view = nullptr;
    BulletCamera* camera = nullptr;
};

TEST_F(BulletCameraTest, FollowsTheFlightInSlowTimeAndReturnsAfterTheHit) {
    SniperBullet* b = shoot({0, 1, 0}, {0, 0, 1});
    ObjectRef bullet = b->gameObject();
    // No frame has run since the launch: view, time scale and following flag must switch within
    // the launch itself.
    EXPECT_TRUE(camera->following);
    EXPECT_FLOAT_EQ(Time::timeScale(), camera->slowTimeScale);
    EXPECT_TRUE(view->activeSelf());
    EXPECT_FALSE(shooterView->activeSelf());

    frames(10);
    ASSERT_TRUE(bullet);
    // Behind the bullet and looking along its flight.
    Vec3 behind = bullet->transform().position() - view->transform().position();
    // The vector runs from the view to the bullet, so a positive z puts the view behind it. The
    // dot product above 0.99 keeps the view within about 8 degrees of the line of flight.
    EXPECT_GT(behind.z, 1.0f);
    EXPECT_GT(math::dot(view->transform().forward(), math::kForward), 0.99f);

    frames(70);  // 200 m at 850 m/s in 0.2 time: about 71 frames
    ASSERT_FALSE(bullet);
    EXPECT_TRUE(camera->following);  // holding on the target a moment
    // The hold in seconds becomes frames at 60 a second, and two more cover the fraction cut off
    // by the cast.
    frames(static_cast<int>(camera->holdAfterHit * 60) + 2);
    EXPECT_FALSE(camera->following);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_TRUE(shooterView->activeSelf());
}

TEST_F(BulletCameraTest, AnEarlierBulletEndingDoesNotCutTheShowOfTheLaterOne) {
    // Only 9.5 m from the target's near face, about four slowed frames, so it ends within the five
    // run below while the second is still far away.
    SniperBullet* first = shoot({0, 1, 190}, {0, 0, 1});  // strikes the target almost at once
    SniperBullet* second = shoot({0, 1, 0}, {0, 0, 1});
    ObjectRef firstBullet = first->gameObject();
    ObjectRef secondBullet = second->gameObject();
    frames(5);
    ASSERT_FALSE(firstBullet);
    ASSERT_TRUE(secondBullet);
    // Outlasts the hold of the first bullet, whose end must not switch back the view. The second
    // needs about 71 frames to arrive, so with a holdAfterHit near one second its own hit would
    // fall into this wait.
    frames(static_cast<int>(camera->holdAfterHit * 60) + 2);
    EXPECT_TRUE(camera->following);
    EXPECT_FLOAT_EQ(Time::timeScale(), camera->slowTimeScale);
}

TEST_F(BulletCameraTest, ATimeScaleSetByTheGameDuringTheFlightIsKept) {
    shoot({0, 1, 0}, {0, 0, 1});
    frames(2);
    Time::setTimeScale(0.0f);  // the game paused, or the level ended
    camera->ReturnToShooter();
    // Returning may undo only the slow motion the camera set itself. Writing 1 here would set a
    // paused game running again.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(shooterView->activeSelf());
}

TEST_F(BulletCameraTest, TheLauncherFiresACopyOfItsBulletAtTheAimPoint) {
    GameObject* bulletTemplate = createObject("SniperRound");
    bulletTemplate->addComponent<SniperBullet>();
    bulletTemplate->setActive(false);
    auto* target = findObject("Target")->addComponent<RecordingReceiver>();
    GameObject* rifle = createObject("Rifle");
    rifle->transform().setPosition({5, 1.5f, 0});
    auto* launcher = rifle->addComponent<BulletLauncher>();
    launcher->bullet = bulletTemplate;
    launcher->damage = 77;
    // The rifle stands 5 m to the side and is never turned, so the hit depends on fireAt aiming at
    // the point. Over 200 m the drop is about 0.27 m, which still meets the 2 m high target.
    SniperBullet* shot = launcher->fireAt({0, 1.5f, 200});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->shotOrigin, Vec3(5, 1.5f, 0));
    EXPECT_TRUE(shot->gameObject()->activeSelf());  // flies even though the original is kept off
    // The camera slows this shot too, so it needs about 71 frames, not 15.
    frames(90);
    ASSERT_EQ(target->seen.size(), 1u);
    EXPECT_EQ(target->seen[0].damage, 77);
}

TEST_F(BulletCameraTest, ALauncherWithoutABulletReportsIt) {
    auto* launcher = createObject("Rifle")->addComponent<BulletLauncher>();
    // With no bullet set, fire returns null, so callers have to check the result.
    EXPECT_EQ(launcher->fire(), nullptr);
    // Searches for the name of the unset field only, which leaves the rest of the message free to
    // change.
    bool reported = false;
    for (const std::string& line : Debug::lines())
        reported = reported || line.find("BulletLauncher.bullet") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace o17
