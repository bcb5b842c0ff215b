// SPDX-License-Identifier: MIT
// What a shot looks like from where it is seen: the flash and the spent case at the muzzle in view
// (the soldier's own rifle in third person), the reload's progress on the HUD's ring, and the
// weapon's kick and reload dip settling back to where the sights hold it.
#include "engine/render/effects.h"
#include "packages/fps/weapon_motion.h"
#include "platform/animation.h"
#include "platform/hud.h"
#include "platform/models.h"
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

// Fires or reloads a weapon on the test rig and reads back what a player would see: the live
// effects, the soldier's clips, the HUD's reload value and the pose from fps::heldPose. Each test
// finishes its wiring, runs two frames so that the components have started, and then acts through
// Fire or Reload. Effects and poses are asked for at the current game time, so a check right after
// the shot sees it fresh and a later one sees it settled. Effects are cleared before each test, so
// a flash that is found belongs to that test's own shot.
class CombatFeel : public FpsTest {
protected:
    void SetUp() override {
        FpsTest::SetUp();
        Effects::clear();
    }
    // Null when no effect of that kind is alive at the current time, so callers assert on the
    // result before reading it.
    static const effects::Effect* shown(effects::Effect::Kind kind) {
        for (const effects::Effect& e : effects::alive(Time::time()))
            if (e.kind == kind) return &e;
        return nullptr;
    }
    static void expectNear(const Vec3& got, const Vec3& want) {
        EXPECT_LT(math::distance(got, want), 1e-3f) << "got (" << got.x << ", " << got.y << ", " << got.z
                                                    << "), want (" << want.x << ", " << want.y << ", " << want.z
                                                    << ")";
    }
};

TEST_F(CombatFeel, TheFlashAndTheCaseComeFromTheWeaponInView) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    // The muzzle sits 0.62 ahead of the gun's origin, so a flash placed at the gun itself would
    // fail the check.
    GameObject* muzzle = child(gun->gameObject(), "muzzle", {0, 0.02f, 0.62f});
    gun->muzzleFlash = muzzle;
    frames(2);
    ASSERT_TRUE(gun->Fire());
    const effects::Effect* flash = shown(effects::Effect::Kind::MuzzleFlash);
    ASSERT_NE(flash, nullptr);
    expectNear(flash->position, muzzle->transform().position());
    const effects::Effect* shell = shown(effects::Effect::Kind::Shell);
    ASSERT_NE(shell, nullptr);
    expectNear(shell->direction, gun->transform().right());
}

TEST_F(CombatFeel, InThirdPersonTheSoldiersRifleFlashesAndHeRaisesIt) {
    PlayerRig rig = player();
    GameObject* body = Models::buildSoldier("Body", Models::kUniform, &rig.player->transform());
    body->addComponent<Animation>()->clip = "Idle";
    auto* character = rig.player->addComponent<PlayerCharacter>();
    character->model = body;
    character->lookObj = rig.pivot;
    // Set before the frames below, during which the soldier's body has to become visible.
    rig.look->thirdPerson = true;
    frames(2);
    ASSERT_TRUE(body->activeInHierarchy());
    ASSERT_TRUE(rig.guns[0]->Fire());
    frames(1);
    const Transform* rifleEnd = body->transform().find("hips/spine/arm_r/weapon/muzzle");
    ASSERT_NE(rifleEnd, nullptr);
    const effects::Effect* flash = shown(effects::Effect::Kind::MuzzleFlash);
    ASSERT_NE(flash, nullptr);
    // The tolerance is wide because the flash was placed at the shot, while the rifle's end is
    // read a frame later, with the arm in motion.
    EXPECT_LT(math::distance(flash->position, rifleEnd->position()), 0.3f) << "the flash is not at the rifle's end";
    EXPECT_TRUE(body->getComponent<Animation>()->isPlaying("aim fire"));
    // Half a second is enough for the firing clip to end; he then keeps aiming instead of dropping
    // back to Idle.
    seconds(0.5f);
    EXPECT_TRUE(body->getComponent<Animation>()->isPlaying("aim"));
}

TEST_F(CombatFeel, TheReloadRingFillsWithTheReloadAndGoesWhenItEnds) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    // An empty magazine and 60 spare rounds give Reload something to do. With a reload time of 2
    // seconds, one second in is the 0.5 expected below.
    gun->bulletsLeft = 0;
    gun->ammo = 60;
    gun->reloadTime = 2.0f;
    GameObject* hudObject = createObject("Hud");
    auto* hud = hudObject->addComponent<HudOverlay>();
    hudObject->addComponent<PlayerHud>()->playerObj = rig.player;
    frames(2);
    // A negative value means that no ring is shown, both before a reload and after it.
    EXPECT_LT(hud->reloadProgress, 0.0f) << "a ring before any reload";
    gun->Reload();
    seconds(1.0f);
    // 0.03 of a 2 second reload allows 0.06 seconds for the size of the frame steps.
    EXPECT_NEAR(hud->reloadProgress, 0.5f, 0.03f);
    fps::HeldPose halfway = fps::heldPose(*gun, Time::time());
    EXPECT_LT(halfway.offset.y, -0.05f) << "the weapon dips while the magazine is changed";
    // Brings the total to 2.1 seconds, just past the end of the reload.
    seconds(1.1f);
    EXPECT_FALSE(gun->reloading);
    EXPECT_LT(hud->reloadProgress, 0.0f) << "the ring stays after the reload";
    fps::HeldPose after = fps::heldPose(*gun, Time::time());
    // Compared exactly: the offset has to end at zero, not merely fade towards it, or the weapon
    // would stay slightly off the sights.
    EXPECT_EQ(after.offset, Vec3(0, 0, 0)) << "the weapon does not come back to the sights";
}

TEST_F(CombatFeel, AShotKicksTheWeaponBackAndUpAndItSettles) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    // The rig sets recoil to zero, so without this line there would be no kick to measure.
    gun->recoilUp = 1.0f;
    frames(2);
    ASSERT_TRUE(gun->Fire());
    // Read before any frame passes, while the kick from the shot is still fresh.
    fps::HeldPose kick = fps::heldPose(*gun, Time::time());
    EXPECT_LT(kick.offset.z, -0.02f);
    EXPECT_LT(kick.angles.x, -2.0f) << "the muzzle rises (negative pitch)";
    seconds(0.3f);
    fps::HeldPose settled = fps::heldPose(*gun, Time::time());
    EXPECT_EQ(settled.offset, Vec3(0, 0, 0));
    EXPECT_EQ(settled.angles, Vec3(0, 0, 0));
}

}  // namespace
}  // namespace o17::test
