// SPDX-License-Identifier: MIT
// The weapons component: the weapon taken in hand in its first frame, switching, pick-up and drop,
// and grenades whose blast damage falls off with the distance.
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

class FpsWeaponsTest : public FpsTest {};

std::vector<bool> activeGuns(const PlayerRig& rig) {
    std::vector<bool> out;
    for (WeaponBehaviour* g : rig.guns) out.push_back(g->gameObject()->activeSelf());
    return out;
}

TEST_F(FpsWeaponsTest, TheFirstWeaponNumberSetOnStartDecidesTheWeaponInHand) {
    PlayerRig rig = player({0, 0, 0}, 8);
    // As a level set-up does in its on-start: the sniper rifle owned and in hand, the rifles not owned.
    rig.weapons->setOwned(7, true);
    for (int slot : {0, 1, 6}) rig.weapons->setOwned(slot, false);
    rig.weapons->firstWeaponNumber = 7;
    frames(1);
    EXPECT_EQ(rig.weapons->currentWeapon, 7);
    EXPECT_EQ(rig.weapons->currentWeaponComponent.get(), rig.guns[7]);
    std::vector<bool> expected(8, false);
    expected[7] = true;
    EXPECT_EQ(activeGuns(rig), expected);
}

TEST_F(FpsWeaponsTest, AFirstWeaponThatIsNotOwnedFallsBackToTheNextOwnedOne) {
    PlayerRig rig = player({0, 0, 0}, 4);
    rig.weapons->setOwned(0, false);
    rig.weapons->setOwned(1, false);
    rig.weapons->firstWeaponNumber = 1;
    frames(1);
    EXPECT_EQ(rig.weapons->currentWeapon, 2);
    rig.weapons->firstWeaponNumber = 99;  // out of the order: read only in the first frame anyway
    frames(1);
    EXPECT_EQ(rig.weapons->currentWeapon, 2);
}

TEST_F(FpsWeaponsTest, WeaponChangeGoesRoundTheOwnedWeapons) {
    PlayerRig rig = player({0, 0, 0}, 4);
    rig.weapons->setOwned(1, false);
    frames(2);
    float before = rig.weapons->switchTime;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        Input::tap("WeaponChange");
        frames(2);
        seen.push_back(rig.weapons->currentWeapon);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 2}));
    EXPECT_GT(rig.weapons->switchTime, before);
    EXPECT_EQ(activeGuns(rig), (std::vector<bool>{false, false, true, false}));
}

TEST_F(FpsWeaponsTest, DropLeavesAPickUpThatCanBeTakenBack) {
    PlayerRig rig = player({0, 0, 0}, 2);
    frames(2);
    Input::tap("Drop");
    frames(2);
    EXPECT_FALSE(rig.weapons->isOwned(0));
    EXPECT_EQ(rig.weapons->currentWeapon, 1);
    EXPECT_GT(rig.walker->dropTime, 0.0f);
    std::vector<WeaponPickup*> lying = findObjectsOfType<WeaponPickup>();
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->weaponNumber, 0);
    // The last weapon is kept.
    Input::tap("Drop");
    frames(2);
    EXPECT_TRUE(rig.weapons->isOwned(1));
    EXPECT_EQ(findObjectsOfType<WeaponPickup>().size(), 1u);

    Input::tap("PickUp");
    frames(2);
    EXPECT_TRUE(rig.weapons->isOwned(0));
    EXPECT_EQ(rig.weapons->currentWeapon, 0);
    EXPECT_TRUE(findObjectsOfType<WeaponPickup>().empty());
}

TEST_F(FpsWeaponsTest, APickUpOutOfReachStaysWhereItIs) {
    PlayerRig rig = player({0, 0, 0}, 2);
    rig.weapons->setOwned(1, false);
    GameObject* far = createObject("Far");
    far->transform().setPosition({0, 0, 6});
    far->addComponent<WeaponPickup>()->weaponNumber = 1;
    frames(2);
    Input::tap("PickUp");
    frames(2);
    EXPECT_FALSE(rig.weapons->isOwned(1));
    EXPECT_TRUE(far->alive());
}

TEST_F(FpsWeaponsTest, GrenadeDamageFallsOffWithTheDistance) {
    PlayerRig rig = player({0, 0, -30});
    GameObject* g = createObject("Grenade");
    ObjectRef grenadeObject = g;
    g->transform().setPosition({0, 1, 0});
    auto* grenade = g->addComponent<GrenadeProjectile>();
    grenade->thrower = rig.player;
    // Targets on a line along +X, their near faces at these distances from the blast.
    std::vector<DamageProbe*> probes;
    for (float d : {0.5f, 2.0f, 6.0f, 7.9f, 9.0f})
        probes.push_back(target("T" + std::to_string(d), {d + 0.25f, 1, 0}, {0.5f, 0.5f, 0.5f}));
    // One character with two body parts takes the blast once, as a whole, by its nearer part.
    GameObject* soldier = createObject("Soldier");
    DamageProbe* twoParts = soldier->addComponent<DamageProbe>();
    std::vector<DamageProbe*> parts;
    for (float z : {3.0f, 4.0f}) {
        GameObject* part = createObject("Part");
        part->transform().setParent(&soldier->transform());
        part->transform().setPosition({0, 1, -z - 0.25f});
        part->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        parts.push_back(part->addComponent<DamageProbe>());  // hit locations
    }
    frames(1);
    grenade->Explode();
    const float distances[] = {0.5f, 2.0f, 6.0f, 7.9f, 9.0f};
    for (size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(distances[i]);
        float expected = distances[i] < 8.0f ? 150.0f * (1.0f - distances[i] / 8.0f) : 0.0f;
        if (expected > 0.0f) {
            ASSERT_EQ(probes[i]->taken.size(), 1u);
            EXPECT_NEAR(probes[i]->taken[0].amount, expected, 0.01f);
            EXPECT_TRUE(probes[i]->taken[0].explosion);
            EXPECT_EQ(probes[i]->taken[0].attacker, rig.player);
        } else {
            EXPECT_TRUE(probes[i]->taken.empty());
        }
    }
    ASSERT_EQ(twoParts->taken.size(), 1u);
    EXPECT_NEAR(twoParts->taken[0].amount, 150.0f * (1.0f - 3.0f / 8.0f), 0.01f);
    for (DamageProbe* p : parts) EXPECT_TRUE(p->taken.empty());  // the blast skips the hit locations
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 100.0f);                 // far outside the blast
    grenade->Explode();                                          // once only
    EXPECT_EQ(probes[0]->taken.size(), 1u);
    frames(1);
    EXPECT_FALSE(grenadeObject);
}

TEST_F(FpsWeaponsTest, AThrownGrenadeLeavesAfterTheReleaseDelayAndExplodesOnItsFuse) {
    PlayerRig rig = player({0, 0, 0});
    rig.weapons->grenadeCount = 1;
    frames(2);
    Input::tap("Grenade");
    frames(2);
    EXPECT_TRUE(rig.weapons->offhandThrowActive);
    EXPECT_FALSE(rig.guns[0]->Fire());  // the weapon is lowered meanwhile
    EXPECT_TRUE(findObjectsOfType<GrenadeProjectile>().empty());
    seconds(rig.weapons->grenadeReleaseDelay);
    std::vector<GrenadeProjectile*> thrown = findObjectsOfType<GrenadeProjectile>();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(rig.weapons->grenadeCount, 0);
    EXPECT_GT(rig.guns[0]->releaseTimer, 0.0f);
    EXPECT_GT(thrown[0]->transform().position().z, 0.3f);
    seconds(rig.weapons->grenadeRecoverTime + 0.05f);
    EXPECT_FALSE(rig.weapons->offhandThrowActive);
    seconds(3.0f);
    EXPECT_TRUE(findObjectsOfType<GrenadeProjectile>().empty());
    // None left: the button does nothing.
    Input::tap("Grenade");
    frames(2);
    EXPECT_FALSE(rig.weapons->offhandThrowActive);
}

TEST_F(FpsWeaponsTest, ThePlayersHealthTakesDamageAndHealingWithinItsBounds) {
    PlayerRig rig = player();
    rig.fps->ApplyDamage(30.0f);
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 70.0f);
    rig.fps->ApplyDamage(-5.0f);
    rig.fps->ApplyDamage(std::nanf(""));
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 70.0f);
    rig.fps->HealPlayer(50.0f);
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 100.0f);
    rig.fps->ApplyDamage(150.0f);
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 0.0f);
    EXPECT_TRUE(rig.fps->dead);
    rig.fps->HealPlayer(10.0f);
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 0.0f);
    // A revive that writes the health brings the player back in its next frame.
    rig.fps->hitPoints = 60.0f;
    frames(1);
    EXPECT_FALSE(rig.fps->dead);
}

}  // namespace
}  // namespace o17::test
