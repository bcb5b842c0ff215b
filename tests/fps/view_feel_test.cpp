// SPDX-License-Identifier: MIT
// The pieces that give the view its feel: the sights controller's bob amounts and weapon offsets,
// gun sway, the head-bob curves, and the world recenter.
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

class FpsViewFeel : public FpsTest {
protected:
    /// The rig with its sights, sway and head bob, as the game scene has them.
    PlayerRig rigWithSights() {
        // The fields below are filled only here. A test that builds its player directly leaves
        // them null and must not use them. The two frames let the new components update before
        // anything is read.
        PlayerRig rig = player();
        sights = rig.player->addComponent<SightsController>();
        sway = rig.weaponObj->addComponent<GunSway>();
        sway->playerObj = rig.player;
        anims = rig.pivot->addComponent<CameraAnimOffsets>();
        anims->playerObj = rig.player;
        frames(2);
        return rig;
    }
    SightsController* sights = nullptr;
    GunSway* sway = nullptr;
    CameraAnimOffsets* anims = nullptr;
};

TEST_F(FpsViewFeel, BobAmountsFollowTheStanceAndAiming) {
    PlayerRig rig = rigWithSights();
    EXPECT_EQ(sights->camPosBobAmt, sights->walkPosBob);
    Input::press("Fire2");
    frames(2);
    // The scaled value below is meaningful only while aiming, so the test ends here if the zoom
    // did not start.
    ASSERT_TRUE(rig.fps->zoomed);
    EXPECT_NEAR(sights->camAngleBobAmt.x, sights->walkAngleBob.x * sights->zoomBobFactor, 1e-5f);
    // Aiming stops before the crouch, so that the crouch factor is checked alone and not
    // multiplied by the zoom factor.
    Input::release("Fire2");
    Input::tap("Crouch");
    frames(3);
    EXPECT_NEAR(sights->camPosBobAmt.y, sights->walkPosBob.y * sights->crouchBobFactor, 1e-5f);
}

TEST_F(FpsViewFeel, TheWeaponIsHeldInTheViewAndLoweredByTheJumpAmount) {
    PlayerRig rig = rigWithSights();
    // The weapon's position is taken in camera space, so the same numbers are expected whichever
    // way the view faces.
    Vec3 held = rig.camera->transform().inverseTransformPoint(rig.weaponObj->transform().position());
    EXPECT_NEAR(held.z, sights->gunBasePos.z, 1e-3f);
    // Turning the view takes the weapon along.
    rig.look->horizontal = 90.0f;
    frames(2);
    Vec3 still = rig.camera->transform().inverseTransformPoint(rig.weaponObj->transform().position());
    EXPECT_NEAR(math::distance(still, held), 0.0f, 0.01f);
    // The amount is written straight into the controller without a jump. Only one frame follows,
    // and -0.05 must show up as 5 cm down in camera space.
    sights->jumpAmt = -0.05f;
    frames(1);
    Vec3 lowered = rig.camera->transform().inverseTransformPoint(rig.weaponObj->transform().position());
    EXPECT_NEAR(lowered.y, held.y - 0.05f, 0.005f);
}

TEST_F(FpsViewFeel, TheWeaponTrailsATurnAndSettles) {
    PlayerRig rig = rigWithSights();
    Input::setAxis("Mouse X", 2.0f);
    // The sway needs some frames of steady turning to build up before its size is checked.
    frames(20);
    EXPECT_LT(sway->localSide, -0.5f);  // turning right leaves the weapon pointing left
    // The sway has to reach the sights controller as well, as a sideways offset with the same
    // sign.
    EXPECT_LT(sights->side, 0.0f);
    Input::setAxis("Mouse X", 0.0f);
    seconds(2.0f);
    EXPECT_NEAR(sway->localSide, 0.0f, 1e-3f);
    EXPECT_NEAR(sights->side, 0.0f, 1e-4f);
}

TEST_F(FpsViewFeel, TheHeadBobsOnlyWhileWalking) {
    PlayerRig rig = rigWithSights();
    EXPECT_EQ(anims->camPosAnim, Vec3(0));
    Input::setAxis("Vertical", 1.0f);
    // Down is negative, so the running minimum keeps the deepest point of the bob over 60 frames,
    // wherever in the cycle it falls.
    float lowest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lowest = std::min(lowest, anims->camPosAnim.y);
    }
    // The deepest point must come within a tenth of the set amplitude and not pass it. With an
    // amplitude of 0.1, for example, it has to be below -0.09 but not below -0.10001.
    EXPECT_LT(lowest, -anims->posBobY * 0.9f);
    EXPECT_GE(lowest, -anims->posBobY - 1e-5f);
    Input::setAxis("Vertical", 0.0f);
    // The bob has to fade out after the stop, not freeze at the offset it had when walking ended.
    seconds(2.0f);
    EXPECT_NEAR(math::length(anims->camPosAnim), 0.0f, 1e-3f);
    EXPECT_NEAR(math::length(anims->camAngleAnim), 0.0f, 1e-3f);
}

TEST_F(FpsViewFeel, TheWorldIsRecenteredWhenThePlayerWandersFar) {
    PlayerRig rig = player({0, 0, 0});
    auto* recenter = rig.player->addComponent<WorldRecenter>();
    recenter->threshold = 50.0f;
    GameObject* crate = box("Crate", {60, 0.5f, 10}, {1, 1, 1});
    frames(2);
    // This is the value before any recentering, so the positive time checked below can only come
    // from the move.
    EXPECT_FLOAT_EQ(recenter->recenterTime, -16.0f);
    // This is about 55.9 m from the origin, beyond the threshold of 50. The crate at x = 60, z =
    // 10 is then 5 m to the side and level in z, and the shift must keep that offset.
    rig.player->transform().setPosition({55, 0, 10});
    frames(1);
    EXPECT_GT(recenter->recenterTime, 0.0f);
    Vec3 p = rig.player->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    Vec3 c = crate->transform().position();  // everything moved with the player
    EXPECT_NEAR(c.x - p.x, 5.0f, 0.05f);
    EXPECT_NEAR(c.z - p.z, 0.0f, 0.05f);
    // Only one frame has run since the move, so a fall of less than 0.1 m is accepted in place of
    // being grounded.
    EXPECT_TRUE(rig.walker->grounded || rig.walker->fallingDistance < 0.1f);  // the floor came along
}

}  // namespace
}  // namespace o17::test
