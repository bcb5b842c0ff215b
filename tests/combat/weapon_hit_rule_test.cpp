// SPDX-License-Identifier: MIT
// The weapon hit rule of the player's ordinary weapons, run through the installed hook as the
// first-person package runs it.
#include "combat/damage_target.h"
#include "combat/score_manager.h"
#include "common/stored_keys.h"
#include "flow/game_manager.h"
#include "platform/physics.h"
#include "platform/store.h"
#include "platform/weapon_hit_rule.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

// Builds a raycast hit on a named object, passes it to the installed rule and checks the effects
// in two stages. During the call the rule writes its log line and sets the registered target's hp
// to 0; the death itself, with its score, stored rewards and level completion, follows when that
// target runs its next frame. Tests therefore read hp straight after the shot and run a frame
// before they look at the rest.
class WeaponHitRuleTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        loadFixture("weapon_hit_rule");
        // One frame lets the scene's components start, and clearing the log after it leaves only
        // the lines of the test's own shots.
        frames(1);
        Debug::clear();
    }
    /// The first cast of a shot hits the collider of `objectName`.
    static void shootAt(const std::string& objectName) {
        RaycastHit hit;
        hit.collider = findObject(objectName)->getComponent<Collider>();
        hit.point = hit.collider->transform().position();
        hit.transform = &hit.collider->transform();
        runWeaponHitRule(hit);
    }
};

TEST_F(WeaponHitRuleTest, EachTagLogsItsLineAndOnlyTheSniperRowsKill) {
    struct Case {
        const char* object;
        std::vector<std::string> log;
        int sniperHp, rooftopHp;
    };
    // The order of the rows matters, because hp is not restored between them: the rooftop target's
    // 0 from the third row is still expected in the fourth.
    const Case cases[] = {
        {"Wall", {}, 100, 100},
        {"Gunman", {"EnemyDetected2"}, 100, 100},
        {"Enemy1Crate", {"Sniper EnemyDetected1"}, 100, 0},
        {"EnemyCrate", {"Sniper EnemyDetected"}, 0, 0},
    };
    for (const Case& c : cases) {
        Debug::clear();
        shootAt(c.object);
        EXPECT_EQ(Debug::lines(), c.log) << c.object;
        EXPECT_EQ(DamageManager::instance->hp, c.sniperHp) << c.object;
        EXPECT_EQ(DamageManager1::instance->hp, c.rooftopHp) << c.object;
    }
}

TEST_F(WeaponHitRuleTest, TheRegisteredTargetDiesAtItsNextFrameWithBodySuffixAndNoDistance) {
    Store::setInt(keys::kScore, 300);
    // Taken before the shot, because the test goes on to ask this object for its state after it
    // has been deactivated.
    ObjectRef sniper = findObject("Sniper");
    shootAt("EnemyCrate");  // a collider of another object: the registered target dies all the same
    EXPECT_TRUE(sniper->activeSelf());
    EXPECT_EQ(Debug::lines(), (std::vector<std::string>{"Sniper EnemyDetected"}));  // no kill sequence yet

    frames(1);
    EXPECT_FALSE(sniper->activeSelf());
    EXPECT_EQ(logCount("Ho Gaya1"), 1);
    EXPECT_EQ(findObjectOfType<ScoreManager>()->Score, 10);  // suffix 0, distance 0
    EXPECT_GE(Store::getInt(keys::kScore), 400);             // the frame check pays
    EXPECT_EQ(Store::getInt(keys::kDiamond), 1);
    EXPECT_TRUE(GameManager::instance->isCompleted);
}

TEST_F(WeaponHitRuleTest, TheTwinTargetDiesWithoutCoinsOrDiamond) {
    Store::setInt(keys::kScore, 300);
    shootAt("Enemy1Crate");
    frames(1);
    EXPECT_FALSE(findObject("Rooftop"));
    EXPECT_TRUE(findObject("Sniper"));
    EXPECT_EQ(Store::getInt(keys::kScore), 300);
    // Checks that the key is absent, which is stricter than reading 0: this death must not write
    // the diamond count at all.
    EXPECT_FALSE(Store::hasKey(keys::kDiamond));
    EXPECT_EQ(findObjectOfType<ScoreManager>()->Score, 10);
    EXPECT_TRUE(GameManager::instance->isCompleted);
}

TEST_F(WeaponHitRuleTest, WithNoRegisteredTargetTheRowOnlyLogs) {
    findObject("Sniper")->setActive(false);
    destroy(findObjectOfType<DamageManager>(true));
    // The destruction takes effect by the end of this frame; the assertion after it makes sure the
    // shot really meets an empty registration.
    frames(1);
    ASSERT_FALSE(DamageManager::instance);
    shootAt("EnemyCrate");
    EXPECT_EQ(logCount("Sniper EnemyDetected"), 1);
}

}  // namespace
}  // namespace o17
