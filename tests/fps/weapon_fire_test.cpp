// SPDX-License-Identifier: MIT
// The weapon in hand: the two casts of a shot and the hit rule, fire rate, magazine and reload,
// the ready time after a change, melee, and sniper bullets instead of hitscan.
#include "combat/weapon_hit_rule.h"
#include "platform/bullet_camera.h"
#include "platform/weapon_hit_rule.h"
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

std::vector<std::string>& ruleHits() {
    static std::vector<std::string> hits;
    return hits;
}
void recordHit(const RaycastHit& hit) { ruleHits().push_back(hit.collider->gameObject()->name); }

class FpsWeaponFire : public FpsTest {
protected:
    void SetUp() override {
        FpsTest::SetUp();
        ruleHits().clear();
        setWeaponHitRule(&recordHit);
    }
    void TearDown() override {
        setWeaponHitRule(&applyWeaponHitRule);
        FpsTest::TearDown();
    }
    /// Holds the fire button for `n` frames, then lets go.
    static void holdFire(int n) {
        Input::press("Fire1");
        frames(n);
        Input::release("Fire1");
        frames(1);
    }
};

TEST_F(FpsWeaponFire, FirstCastRunsTheHitRuleAndTheSecondCastOnlyDamages) {
    PlayerRig rig = player();
    box("ThinWall", {0, 1.6f, 5}, {4, 4, 0.2f});
    DamageProbe* behind = target("Behind", {0, 1.6f, 9});
    WeaponBehaviour* gun = rig.guns[0];
    gun->damage = 40.0f;
    frames(2);
    ASSERT_TRUE(gun->Fire());
    ASSERT_EQ(ruleHits(), std::vector<std::string>{"ThinWall"});
    ASSERT_EQ(behind->taken.size(), 1u);
    EXPECT_FLOAT_EQ(behind->taken[0].amount, 40.0f * gun->penetrateDamageFactor);
    EXPECT_FALSE(behind->taken[0].explosion);
    EXPECT_EQ(behind->taken[0].attacker, rig.player);
}

TEST_F(FpsWeaponFire, FirstCastOnATargetDamagesItBeforeTheRuleRuns) {
    PlayerRig rig = player();
    DamageProbe* front = target("Front", {0, 1.6f, 6});
    float seenByRule = -1.0f;
    static DamageProbe* watched;
    static float* seen;
    watched = front;
    seen = &seenByRule;
    setWeaponHitRule([](const RaycastHit&) { *seen = watched->total; });
    frames(2);
    ASSERT_TRUE(rig.guns[0]->Fire());
    EXPECT_FLOAT_EQ(front->total, rig.guns[0]->damage);
    EXPECT_FLOAT_EQ(seenByRule, rig.guns[0]->damage);  // its own damage handling came first
}

TEST_F(FpsWeaponFire, ThickCoverStopsTheSecondCastAndNoHitMeansNoRule) {
    PlayerRig rig = player();
    box("ThickWall", {0, 1.6f, 5}, {4, 4, 2.0f});
    DamageProbe* behind = target("Behind", {0, 1.6f, 9});
    frames(2);
    ASSERT_TRUE(rig.guns[0]->Fire());
    EXPECT_EQ(ruleHits(), std::vector<std::string>{"ThickWall"});
    EXPECT_TRUE(behind->taken.empty());

    // Turned away from everything: the shot hits nothing and the rule is not called.
    rig.look->horizontal = 180.0f;
    rig.look->vertical = 60.0f;
    frames(int(rig.guns[0]->fireRate * 60) + 2);
    ASSERT_TRUE(rig.guns[0]->Fire());
    EXPECT_EQ(ruleHits().size(), 1u);
}

TEST_F(FpsWeaponFire, TheBodyPartHitTakesTheShotAndNoOtherPartOfItsCharacter) {
    PlayerRig rig = player();
    GameObject* soldier = createObject("Soldier");
    DamageProbe* health = soldier->addComponent<DamageProbe>();
    auto part = [&](const char* name, float z) {
        GameObject* go = createObject(name);
        go->transform().setParent(&soldier->transform());
        go->transform().setPosition({0, 1.6f, z});
        go->addComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.3f};
        return go->addComponent<DamageProbe>();  // the part's hit location
    };
    DamageProbe* chest = part("Chest", 6.0f);
    DamageProbe* pack = part("Pack", 6.5f);
    DamageProbe* behind = target("Behind", {0, 1.6f, 8});
    frames(2);
    ASSERT_TRUE(rig.guns[0]->Fire());
    ASSERT_EQ(chest->taken.size(), 1u);
    EXPECT_EQ(chest->taken[0].collider, chest->getComponent<Collider>());
    EXPECT_TRUE(pack->taken.empty());
    EXPECT_TRUE(health->taken.empty());   // a hit location hands on what it takes
    ASSERT_EQ(behind->taken.size(), 1u);  // the second cast goes on past the character
}

TEST_F(FpsWeaponFire, HeldFireKeepsTheFireRate) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    gun->fireRate = 0.11f;  // 6.6 frames: shots do not fall on frame boundaries
    gun->bulletsPerClip = gun->bulletsLeft = 100;
    frames(2);
    Input::press("Fire1");
    std::vector<float> shotTimes;
    for (int i = 0; i < 120; ++i) {
        int before = gun->shotsFired;
        frames(1);
        if (gun->shotsFired != before) shotTimes.push_back(Time::time());
    }
    Input::release("Fire1");
    frames(1);
    // Shot k falls in the first frame at or after k intervals from the first: no drift, no bursts.
    ASSERT_GE(shotTimes.size(), 2u);
    for (size_t k = 1; k < shotTimes.size(); ++k) {
        float since = shotTimes[k] - shotTimes[0];
        EXPECT_GE(since, k * gun->fireRate - 1e-4f) << k;
        EXPECT_LE(since, k * gun->fireRate + kFrame + 1e-4f) << k;
    }
    EXPECT_EQ(shotTimes.size(), 19u);  // 2 s of frames hold 1 + floor(1.98 / 0.11) shots
    EXPECT_EQ(gun->bulletsLeft, 100 - 19);
    frames(30);
    EXPECT_EQ(gun->shotsFired, 19);  // nothing once the button is up
}

TEST_F(FpsWeaponFire, SemiAutomaticFiresOncePerPress) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    gun->semiAuto = true;
    gun->fireRate = 0.05f;
    frames(2);
    holdFire(30);
    EXPECT_EQ(gun->shotsFired, 1);
    holdFire(30);
    EXPECT_EQ(gun->shotsFired, 2);
}

TEST_F(FpsWeaponFire, AnEmptyMagazineReloadsFromTheSpareRounds) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    gun->bulletsPerClip = gun->bulletsLeft = 3;
    gun->ammo = 3;
    gun->fireRate = 0.11f;
    gun->reloadTime = 1.0f;
    frames(2);
    Input::press("Fire1");
    frames(30);  // three shots, then the empty magazine starts a reload
    EXPECT_EQ(gun->shotsFired, 3);
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_TRUE(gun->reloading);
    seconds(0.5f);
    EXPECT_EQ(gun->shotsFired, 3);  // no shot while reloading
    seconds(0.6f);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(gun->shotsFired, 6);  // firing went on with the new magazine until it was empty
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_FALSE(gun->reloading);  // nothing left to reload with
    Input::release("Fire1");
    Input::tap("Reload");
    frames(2);
    EXPECT_FALSE(gun->reloading);
}

TEST_F(FpsWeaponFire, TheReloadButtonTopsUpWithWhatTheMagazineLacks) {
    PlayerRig rig = player();
    WeaponBehaviour* gun = rig.guns[0];
    gun->bulletsPerClip = 30;
    gun->bulletsLeft = 25;
    gun->ammo = 10;
    gun->reloadTime = 1.0f;
    frames(2);
    Input::tap("Reload");
    frames(2);
    EXPECT_TRUE(gun->reloading);
    EXPECT_FALSE(gun->Fire());
    seconds(1.0f);
    EXPECT_FALSE(gun->reloading);
    EXPECT_EQ(gun->bulletsLeft, 30);
    EXPECT_EQ(gun->ammo, 5);
}

TEST_F(FpsWeaponFire, AFullMagazineIsNotReloaded) {
    PlayerRig rig = player();
    frames(2);
    rig.guns[0]->Reload();
    EXPECT_FALSE(rig.guns[0]->reloading);
}

TEST_F(FpsWeaponFire, AChangedWeaponFiresOnlyAfterItsReadyTime) {
    PlayerRig rig = player({0, 0, 0}, 2);
    rig.guns[1]->readyTime = 0.5f;
    frames(2);
    Input::tap("WeaponChange");
    frames(2);
    ASSERT_EQ(rig.weapons->currentWeapon, 1);
    EXPECT_FALSE(rig.guns[1]->Fire());
    seconds(0.5f);
    EXPECT_TRUE(rig.guns[1]->Fire());
}

TEST_F(FpsWeaponFire, MeleeLandsAfterTheSwingAndBlocksAiming) {
    PlayerRig rig = player();
    DamageProbe* close = target("Close", {0, 1.6f, 1.2f}, {1, 1, 0.2f});
    WeaponBehaviour* gun = rig.guns[0];
    frames(2);
    Input::tap("Melee");
    frames(2);
    EXPECT_FLOAT_EQ(gun->meleeSwingDelay, gun->meleeSwingTime);
    EXPECT_FALSE(gun->Fire());  // no shot during the swing
    EXPECT_TRUE(close->taken.empty());
    seconds(gun->meleeSwingTime);
    EXPECT_FLOAT_EQ(gun->meleeSwingDelay, 0.0f);
    ASSERT_EQ(close->taken.size(), 1u);
    EXPECT_TRUE(close->taken[0].melee);
    EXPECT_FLOAT_EQ(close->taken[0].amount, gun->meleeDamage);
    EXPECT_TRUE(ruleHits().empty());  // a blow is not a shot
}

TEST_F(FpsWeaponFire, ASniperRifleFiresBulletsInsteadOfHitscan) {
    PlayerRig rig = player();
    DamageProbe* front = target("Front", {0, 1.6f, 20});
    GameObject* round = World::get().create("Round", false);
    round->addComponent<SniperBullet>();
    WeaponBehaviour* rifle = rig.guns[0];
    auto* launcher = rifle->gameObject()->addComponent<BulletLauncher>();
    launcher->bullet = round;
    rifle->bulletLauncher = launcher;
    rifle->damage = 35.0f;
    frames(2);
    ASSERT_TRUE(rifle->Fire());
    EXPECT_TRUE(ruleHits().empty());
    EXPECT_TRUE(front->taken.empty());
    std::vector<SniperBullet*> flying = findObjectsOfType<SniperBullet>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->damage, 35);
    EXPECT_GT(math::dot(flying[0]->forward(), Vec3(0, 0, 1)), 0.99f);
}

}  // namespace
}  // namespace o17::test
