// SPDX-License-Identifier: MIT
// The chasing gunmen and their guns: the weapon hit rule's wounds and the death they lead to, the
// range test, the guns' friend damage with the shared sound lock, and their fire-rate catch-up.
#include "combat/chasing_gunman.h"
#include "combat/enemy_counter.h"
#include "combat/friend_health.h"
#include "common/stored_keys.h"
#include "flow/game_manager.h"
#include "platform/physics.h"
#include "platform/store.h"
#include "platform/weapon_hit_rule.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

class GunmanTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        loadFixture("gunmen");
        frames(1);
        Debug::clear();
    }
    /// One shot of the player's weapons hits the collider of `path`.
    static void shootAt(const std::string& path) {
        RaycastHit hit;
        hit.collider = object(path)->getComponent<Collider>();
        hit.transform = &hit.collider->transform();
        runWeaponHitRule(hit);
    }
    static int gunmenLeft() { return NewEnemyLef::instance->myenemiesleft; }
};

struct GunmanCase {
    const char* gunman;
    const char* body;
    const char* logLine;
    float (*health)();
};

const GunmanCase kGunmen[] = {
    {"Gunman1", "Gunman1/Body", "EnemyDetected1", [] { return chasenew2::instance->EnemyHealth; }},
    {"Gunman2", "Gunman2/Body", "EnemyDetected2", [] { return chasenew3::instance->EnemyHealth; }},
    {"Gunman3", "Gunman3/Body", "EnemyDetected3", [] { return chasenew4::instance->EnemyHealth; }},
};

TEST_F(GunmanTest, FourRifleHitsKillEachGunmanWhichPaysCountsDownAndGoesFiveSecondsLater) {
    int left = 4;
    for (const GunmanCase& c : kGunmen) {
        SCOPED_TRACE(c.gunman);
        ObjectRef gunman = object(c.gunman);
        Debug::clear();
        int scoreBefore = Store::getInt(keys::kScore);
        for (float expected : {70.0f, 40.0f, 10.0f, -20.0f}) {
            shootAt(c.body);
            EXPECT_FLOAT_EQ(c.health(), expected);
        }
        EXPECT_EQ(logCount(c.logLine), 4);
        EXPECT_EQ(logCount("Enemy Die"), 0);  // the gunman dies by its own frame check

        frames(30);
        left -= 1;
        EXPECT_EQ(logCount("Enemy Die"), 1);
        EXPECT_EQ(gunmenLeft(), left);
        int coins = Store::getInt(keys::kScore) - scoreBefore;
        EXPECT_GE(coins, 100);
        EXPECT_LE(coins, 199);
        EXPECT_TRUE(object("Coins")->activeSelf());
        ASSERT_TRUE(gunman);
        EXPECT_EQ(gunman->getComponent<Animator>()->currentState(), "Death");
        gameSeconds(5.0f);
        EXPECT_FALSE(gunman);
    }
    EXPECT_EQ(Store::getInt(keys::kDiamond), 3);
    EXPECT_FALSE(GameManager::instance->isCompleted);
}

TEST_F(GunmanTest, ThePlayerIsInRangeOnlyWhenStrictlyCloserThanTheChaseDistance) {
    struct Case {
        float playerZ;  // Gunman1 stands at z = 20 with a chase distance of 10
        bool inRange;
    };
    for (const Case& c : {Case{10.0f, false}, Case{10.01f, true}}) {
        SCOPED_TRACE(c.playerZ);
        SetUp();
        object("Player")->transform().setPosition({0, 0, c.playerZ});
        object("Gunman1")->transform().setRotation(math::euler(0, 90, 0));  // facing away along +x
        frames(1);
        Animator* controller = chasenew2::instance->anim.get();
        EXPECT_EQ(controller->getBool("isattacking"), c.inRange);
        EXPECT_EQ(logCount("out of if"), c.inRange ? 2 : 3);  // the other two gunmen are far off
        gameSeconds(1.1f);
        EXPECT_EQ(logCount("aaaaa") > 0, c.inRange);  // a shot asked for one second after each frame
        Vec3 facing = object("Gunman1")->transform().forward();
        EXPECT_EQ(facing.z < -0.9f, c.inRange);  // turned toward the player (at lower z)
    }
}

TEST_F(GunmanTest, TwoGunsHittingTheFriendWithinHalfASecondSoundOnceAndTakeTheirDamage) {
    // Both guns aim at the friend (at z = -30) from either side, backs turned to it.
    GameObject* gunA = object("Gunman1/Gun");
    GameObject* gunB = object("Gunman2/Gun");
    gunA->transform().setPosition({0, 1, -20});
    gunA->transform().setRotation(math::identity());
    gunB->transform().setPosition({0, 1, -40});
    gunB->transform().setRotation(math::euler(0, 180, 0));
    Physics::syncTransforms();
    gameSeconds(0.3f);  // past the guns' first shot time
    EXPECT_EQ(Store::getInt(keys::kAh0), 1);

    enemyGun::instance->Shoot();
    enemyGun1::instance->Shoot();
    EXPECT_NEAR(friendHealth::instance->health, 99.4f, 1e-4f);
    EXPECT_TRUE(gunA->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(gunB->getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(Store::getInt(keys::kAh0), 0);

    gameSeconds(0.55f);
    EXPECT_EQ(Store::getInt(keys::kAh0), 1);
    enemyGun1::instance->Shoot();
    EXPECT_NEAR(friendHealth::instance->health, 99.1f, 1e-4f);
    EXPECT_TRUE(gunB->getComponent<AudioSource>()->isPlaying());
}

TEST_F(GunmanTest, AGunFarBehindGameTimeFiresEveryFrameUntilItCatchesUp) {
    gameSeconds(3.0f);
    enemyGun* gun = enemyGun::instance.get();
    ASSERT_FLOAT_EQ(gun->firerate, 0.25f);
    int catchUpFrames = 0;
    while (gun->firerate < Time::time()) {
        float before = gun->firerate;
        gun->Shoot();
        ASSERT_NEAR(gun->firerate, before + 0.1f, 1e-4f) << "frame " << catchUpFrames;
        frames(1);
        ++catchUpFrames;
    }
    EXPECT_GT(catchUpFrames, 25);  // about (3 - 0.25) / (0.1 - 1/60) frames
    float caughtUp = gun->firerate;
    for (int i = 0; i < 60; ++i) {
        gun->Shoot();
        frames(1);
    }
    int shotsInASecond = static_cast<int>(std::lround((gun->firerate - caughtUp) / 0.1f));
    EXPECT_GE(shotsInASecond, 9);
    EXPECT_LE(shotsInASecond, 11);
}

TEST_F(GunmanTest, AGunmanWithoutScoreObjectsOrItsOwnObjectDiesOnceWithOneLogLineEach) {
    chasenew2* gunman = chasenew2::instance.get();
    gunman->scoreobjects.clear();
    gunman->Enemy = nullptr;
    gunman->EnemyHealth = 0.0f;
    frames(20);
    EXPECT_EQ(logCount("Enemy Die"), 1);
    EXPECT_EQ(gunmenLeft(), 3);
    EXPECT_EQ(Store::getInt(keys::kDiamond), 1);
    EXPECT_EQ(logCount("error: chasenew2 on Gunman1: no score objects (scoreobjects); that step is skipped"), 1);
    EXPECT_EQ(logCount("error: chasenew2 on Gunman1: no own object (Enemy); that step is skipped"), 1);
}

}  // namespace
}  // namespace o17
