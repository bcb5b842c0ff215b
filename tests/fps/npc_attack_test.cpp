// SPDX-License-Identifier: MIT
// The NPC's gun: bursts from the eye at the brain's aim point, their rounds, spread and effects, and
// what the rounds hurt (the player, other NPCs, never the shooter itself).
#include "platform/audio.h"
#include "platform/effects.h"
#include "tests/fps/npc_test_support.h"

namespace o17::test {
namespace {

class NpcAttackTest : public NpcTest {
protected:
    /// A shooter at the origin facing +Z with a gun that fires `rounds` rounds per burst, dead on.
    static NpcAttack* gunOf(TestNpc& n, int rounds) {
        auto* gun = n.object->addComponent<NpcAttack>();
        gun->burstMin = gun->burstMax = rounds;
        gun->fireRate = 0.1f;
        gun->inaccuracy = 0.0f;
        gun->damage = 7.0f;
        return gun;
    }
};

TEST_F(NpcAttackTest, ABurstFiresItsRoundsAtTheAimPointAndHurtsThePlayer) {
    PlayerRig rig = player({0, 0, 10});
    TestNpc shooter = npc("Shooter", {0, 0, 0});
    NpcAttack* gun = gunOf(shooter, 3);
    shooter.brain->lastVisibleTargetPosition = {0, 1.0f, 10};
    frames(1);
    const int flashesBefore = Effects::activeCount();

    gun->Fire();
    EXPECT_TRUE(gun->firing);
    EXPECT_EQ(gun->shotsFired, 1);
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 93);
    EXPECT_GT(Effects::activeCount(), flashesBefore);
    gun->Fire();  // a burst is under way: ignored
    EXPECT_EQ(gun->shotsFired, 1);

    seconds(0.1f);
    EXPECT_EQ(gun->shotsFired, 2);
    seconds(0.1f);
    EXPECT_EQ(gun->shotsFired, 3);
    EXPECT_FALSE(gun->firing);
    EXPECT_FLOAT_EQ(rig.fps->hitPoints, 79);
    EXPECT_EQ(gun->gunFx->oneShotCount(), 3);
    seconds(0.5f);
    EXPECT_EQ(gun->shotsFired, 3);
}

TEST_F(NpcAttackTest, RoundsHurtOtherNpcsThroughTheirHitLocationsAndNamesTheShooter) {
    TestNpc shooter = npc("Shooter", {0, 0, 0}, 2);
    TestNpc target = npc("Target", {0, 0, 12}, 1);
    NpcAttack* gun = gunOf(shooter, 1);
    gun->damage = 40.0f;
    // Aimed at the target's head: three times the damage.
    shooter.brain->lastVisibleTargetPosition = target.head->transform().position();
    gun->FireOneShot();
    EXPECT_FLOAT_EQ(target.health->hitPoints, -20);
    EXPECT_TRUE(target.health->dead);

    TestNpc second = npc("Second", {0, 0, 12}, 1);
    second.health->hitPoints = 60;
    shooter.brain->lastVisibleTargetPosition = second.spine->transform().position();
    gun->FireOneShot();
    EXPECT_FLOAT_EQ(second.health->hitPoints, 20);
    EXPECT_EQ(second.brain->target.get(), shooter.object);
    EXPECT_EQ(second.brain->TargetAIComponent.get(), shooter.brain);
    EXPECT_FLOAT_EQ(shooter.health->hitPoints, 100);
}

TEST_F(NpcAttackTest, InaccuracyScattersRoundsWithinItsCone) {
    TestNpc shooter = npc("Shooter", {0, 0, 0});
    DamageProbe* wall = target("Wall", {0, 1.5f, 20}, {60, 60, 1});
    NpcAttack* gun = gunOf(shooter, 1);
    gun->inaccuracy = 4.0f;
    const Vec3 eye = shooter.brain->eyePosition();
    shooter.brain->lastVisibleTargetPosition = {0, 1.5f, 20};
    for (int i = 0; i < 200; ++i) gun->FireOneShot();
    ASSERT_EQ(wall->taken.size(), 200u);
    float widest = 0.0f;
    for (const WeaponDamage& d : wall->taken) {
        float off = math::angle(d.point - eye, Vec3(0, 0, 1));
        EXPECT_LE(off, 4.0f + 0.05f);
        widest = std::max(widest, off);
        EXPECT_EQ(d.attacker, shooter.object);
    }
    EXPECT_GT(widest, 2.0f);
}

}  // namespace
}  // namespace o17::test
