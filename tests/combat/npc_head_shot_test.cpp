// SPDX-License-Identifier: MIT
// The head-shot rule as the first-person package calls it for the game: only a killing shot of the
// player through a head, from closer than 15, and once per hit location that has a head-shot sound.
#include "tests/fps/npc_test_support.h"

namespace o17::test {
namespace {

class NpcHeadShot : public HeadShotRecordingTest {};

struct HeadShotCase {
    const char* name;
    float shooterDistance;  ///< from the head, along -Z
    bool byPlayer;
    bool explosion;
    float damage;
    bool headShot;
};

const HeadShotCase kHeadShotCases[] = {
    {"a killing shot from 14.9", 14.9f, true, false, 50, true},
    {"a killing shot from exactly 15", 15.0f, true, false, 50, false},
    {"a shot that does not kill", 5.0f, true, false, 10, false},
    {"a blast", 5.0f, true, true, 50, false},
    {"an NPC's round", 5.0f, false, false, 50, false},
};

TEST_F(NpcHeadShot, HeadShotIsAKillingPlayerShotThroughTheHeadFromLessThan15) {
    for (const HeadShotCase& c : kHeadShotCases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        headShots().clear();
        TestNpc a = npc("A", {0, 0, 0});
        a.health->hitPoints = 100;
        const Vec3 head = a.head->transform().position();
        PlayerRig rig = player({head.x, 0, head.z - c.shooterDistance});
        rig.player->transform().setPosition({head.x, head.y, head.z - c.shooterDistance});
        TestNpc shooterNpc = npc("Shooter", {head.x, 0, head.z - c.shooterDistance}, 1);
        shooterNpc.object->transform().setPosition(rig.player->transform().position());
        WeaponDamage d = hitBy(c.byPlayer ? rig.player : shooterNpc.object, c.damage);
        d.explosion = c.explosion;
        a.head->getComponent<NpcHitLocation>()->takeWeaponDamage(d);
        EXPECT_EQ(headShots().size(), c.headShot ? 1u : 0u);
        EXPECT_EQ(a.head->getComponent<NpcHitLocation>()->headShotCounted, c.headShot);
    }
}

TEST_F(NpcHeadShot, HeadShotPaysOncePerLocationAndNeedsAHeadShotSound) {
    PlayerRig rig = player({0, 0, -5});
    TestNpc a = npc("A", {0, 0, 0});
    // The spine has no head-shot sound: killing through it is no head shot.
    a.spine->getComponent<NpcHitLocation>()->takeWeaponDamage(hitBy(rig.player, 500));
    EXPECT_TRUE(a.health->dead);
    EXPECT_TRUE(headShots().empty());

    TestNpc b = npc("B", {0, 0, 0});
    auto* head = b.head->getComponent<NpcHitLocation>();
    head->takeWeaponDamage(hitBy(rig.player, 500));
    ASSERT_EQ(headShots().size(), 1u);
    EXPECT_EQ(headShots()[0], "head");
    // A location that paid stays paid, even if its NPC were brought back.
    b.health->dead = false;
    b.health->hitPoints = 10;
    head->takeWeaponDamage(hitBy(rig.player, 500));
    EXPECT_EQ(headShots().size(), 1u);
}

}  // namespace
}  // namespace o17::test
