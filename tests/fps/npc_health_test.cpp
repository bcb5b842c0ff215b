// SPDX-License-Identifier: MIT
// The NPC health: the hit that turns an NPC on its attacker, melee from behind, death (out of the
// registry and its spawner, brain and gun stopped, the body falling and later removed, the death
// event), and the hit locations with their damage factors (the head-shot rule's cases are with the
// game's reward, tests/combat/npc_head_shot_test.cpp).
#include "platform/audio.h"
#include "tests/fps/npc_test_support.h"

namespace o17::test {
namespace {

// Puts NPCs through hits, death and zeroed hit points, and reads the outcome from the victim's
// health, its brain, the registry and spawner lists, its gun and its voice. Each test builds its
// own scene with the npc and player helpers, sends damage in through takeWeaponDamage on the
// health or on a hit location, and steps time with frames or seconds where the effect needs it.
// Death by a hit shows at once, while hit points written directly are noticed only when a frame
// runs. The fixture adds nothing of its own to HeadShotRecordingTest, whose headShots() list the
// hit-location test reads.
class NpcHealthTest : public HeadShotRecordingTest {};

enum class From { Player, EnemyNpc, FriendNpc, Nobody };

// The defaults describe a plain hit that turns the NPC, so such rows stop after the hit points.
// Rows are filled by position, which is why one that expects no turn has to spell out all four
// flags before the last false.
struct RetargetCase {
    const char* name;
    From from;
    // The threshold is judged on this value, before the hit's 10 points come off: the row at 65
    // ends at 55 and still must not turn.
    float hitPointsBefore;
    bool explosion = false;
    bool hunter = false;
    bool alreadyDamaged = false;
    bool ignoreFriendlyFire = false;
    bool turns = true;
};

// Apart from the row at 65, the rows that refuse to turn start at 30, far under the threshold, so
// the flag or attacker named in the row is the only thing that can hold the NPC back.
const RetargetCase kRetargetCases[] = {
    {"the player's hit below 65 %", From::Player, 64},
    {"an enemy NPC's hit below 65 %", From::EnemyNpc, 50},
    {"at 65 % not yet", From::Player, 65, false, false, false, false, false},
    {"a blast never", From::Player, 30, true, false, false, false, false},
    {"a hunter never", From::Player, 30, false, true, false, false, false},
    {"an NPC already damaged keeps its target", From::EnemyNpc, 30, false, false, true, false, false},
    {"friendly fire ignored", From::Player, 30, false, false, false, true, false},
    {"its own side never", From::FriendNpc, 30, false, false, false, false, false},
    {"nobody known never", From::Nobody, 30, false, false, false, false, false},
};

TEST_F(NpcHealthTest, AHitBelow65PercentTurnsTheNpcOnItsAttacker) {
    for (const RetargetCase& c : kRetargetCases) {
        SCOPED_TRACE(c.name);
        // All rows run in one test, so the NPCs and player of the row before have to go first.
        World::get().reset();
        PlayerRig rig = player({0, 0, -10});
        TestNpc victim = npc("Victim", {0, 0, 0}, 1);
        TestNpc enemy = npc("Enemy", {5, 0, 0}, 2);
        TestNpc friendNpc = npc("Friend", {-5, 0, 0}, 1);
        // Differs from the 1.5 the registry tests expect of an NPC left as made, so the check
        // below proves that the height was read from this attacker.
        enemy.brain->eyeHeight = 1.25f;
        NpcBrain& ai = *victim.brain;
        ai.huntPlayer = c.hunter;
        ai.damaged = c.alreadyDamaged;
        ai.ignoreFriendlyFire = c.ignoreFriendlyFire;
        victim.health->hitPoints = c.hitPointsBefore;
        frames(1);
        GameObject* attacker = c.from == From::Player      ? rig.player
                               : c.from == From::EnemyNpc  ? enemy.object
                               : c.from == From::FriendNpc ? friendNpc.object
                                                           : nullptr;
        WeaponDamage d = hitBy(attacker, 10);
        d.explosion = c.explosion;
        victim.health->takeWeaponDamage(d);

        // Checked for every row: a hit that does not turn the NPC still stamps the time of the
        // attack and still costs its 10 points.
        EXPECT_FLOAT_EQ(ai.attackedTime, Time::time());
        EXPECT_FLOAT_EQ(victim.health->hitPoints, c.hitPointsBefore - 10);
        if (!c.turns) {
            EXPECT_FALSE(ai.target.assigned());
            EXPECT_FALSE(ai.playerAttacked);
            // Compared with the row's own flag, since the already damaged NPC must stay marked and
            // the others must stay unmarked.
            EXPECT_EQ(ai.damaged, c.alreadyDamaged);
        } else if (c.from == From::Player) {
            EXPECT_EQ(ai.target.get(), rig.player);
            EXPECT_FLOAT_EQ(ai.targetEyeHeight, rig.body->height * 0.25f);
            // The player has no NPC brain, so this link stays empty when he is the target; an NPC
            // attacker fills it.
            EXPECT_FALSE(ai.TargetAIComponent);
            EXPECT_TRUE(ai.playerAttacked);
            EXPECT_TRUE(ai.damaged);
        } else {
            EXPECT_EQ(ai.target.get(), enemy.object);
            EXPECT_EQ(ai.TargetAIComponent.get(), enemy.brain);
            EXPECT_FLOAT_EQ(ai.targetEyeHeight, 1.25f);
            EXPECT_FALSE(ai.playerAttacked);
            EXPECT_TRUE(ai.damaged);
        }
    }
}

// From 100 points the blow from the front leaves 99, the same blow from behind takes 32 and leaves
// 67, and the shot takes 1 and leaves 66.
TEST_F(NpcHealthTest, MeleeFromBehindDoes32TimesTheDamage) {
    PlayerRig rig = player({0, 0, -2});
    TestNpc a = npc("A", {0, 0, 0});
    WeaponDamage blow = hitBy(rig.player, 1);
    blow.melee = true;
    a.health->takeWeaponDamage(blow);
    EXPECT_FLOAT_EQ(a.health->hitPoints, 99);
    // Set by hand with no frame run afterwards, so where the player really stands plays no part.
    // It is still set for the shot below, which shows that the factor needs melee as well.
    a.brain->playerIsBehind = true;
    a.health->takeWeaponDamage(blow);
    EXPECT_FLOAT_EQ(a.health->hitPoints, 67);
    WeaponDamage shot = hitBy(rig.player, 1);
    a.health->takeWeaponDamage(shot);
    EXPECT_FLOAT_EQ(a.health->hitPoints, 66);
}

TEST_F(NpcHealthTest, DeathTakesTheNpcOutOfTheFightAndItsBodyFallsAndGoes) {
    NpcRegistry* reg = registry();
    GameObject* spawnerObj = createObject("Spawner");
    auto* spawner = spawnerObj->addComponent<NpcSpawner>();
    TestNpc a = npc("A", {0, 0, 0}, 2, reg);
    a.object->tag = "Flesh";
    // The link and the list entry are both made by hand because this NPC did not come from
    // SpawnNpc; death has to find the spawner through the link to leave its list.
    a.brain->SpawnerComponent = spawner;
    spawner->npcs.push_back(a.brain);
    auto* voice = a.object->addComponent<AudioSource>();
    voice->clip = "voice_taunt_1";
    a.brain->vocalFx = voice;
    auto* agent = a.object->addComponent<NavMeshAgent>();
    a.brain->agent = agent;
    auto* gun = a.object->addComponent<NpcAttack>();
    gun->fireRate = 1.0f;
    // At one second a shot, a burst of five is still running when the NPC dies, so firing turning
    // false shows that death broke it off.
    gun->burstMin = gun->burstMax = 5;
    // The death event, wired as a level wires a mission objective: here it orders another NPC.
    TestNpc witness = npc("Witness", {9, 0, 0}, 1);
    auto* objective = createObject("Objective")->addComponent<NpcMoveTrigger>();
    // Left repeatable on purpose: a trigger that works once would swallow a second death event,
    // and the goToCalls check further down could not notice it.
    objective->triggerOnce = false;
    objective->npcsToMove = {witness.object};
    a.health->onDeath.calls.push_back({Handle<Object>(objective), "MoveNpcs", {}});
    // The brain's thinking routine needs this frame to get going; the assertion below makes sure
    // there is something for death to stop.
    frames(1);
    voice->Play();
    gun->Fire();
    ASSERT_TRUE(a.brain->isRoutineRunning(a.brain->thinking));
    ASSERT_TRUE(gun->firing);

    a.health->takeWeaponDamage(hitBy(nullptr, 150));
    EXPECT_TRUE(a.health->dead);
    // Only the sign matters here: 150 against 100 points may end at zero or below it.
    EXPECT_LE(a.health->hitPoints, 0);
    EXPECT_TRUE(reg->Npcs.empty());
    EXPECT_TRUE(spawner->npcs.empty());
    EXPECT_FALSE(a.brain->isRoutineRunning(a.brain->thinking));
    EXPECT_FALSE(a.brain->enabled());
    EXPECT_FALSE(gun->firing);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(a.object->tag, "Untagged");
    EXPECT_EQ(witness.brain->goToCalls, 1);

    // Dead is dead: more hits change nothing and the death event does not come again.
    a.health->takeWeaponDamage(hitBy(nullptr, 10));
    // Calls Die directly too, so the guard against dying twice has to hold there and not just on
    // the way in through damage.
    a.health->Die();
    EXPECT_EQ(witness.brain->goToCalls, 1);
    EXPECT_EQ(gun->shotsFired, 1);

    // The shot came along +Z: the body tips over forwards and lies flat.
    seconds(1.0f);
    EXPECT_NEAR(math::angle(a.object->transform().up(), Vec3(0, 0, 1)), 0.0f, 0.5f);
    // A reference that turns false once the object is destroyed, where a plain pointer would
    // dangle after the wait.
    ObjectRef body = a.object;
    seconds(30.0f);
    EXPECT_FALSE(body);
}

TEST_F(NpcHealthTest, HitPointsWrittenToZeroKillInTheNextFrame) {
    TestNpc a = npc("A", {0, 0, 0});
    a.health->removeBody = false;
    // No damage call follows, so the death can only come from the health's own check in the next
    // frame.
    a.health->hitPoints = 0;
    frames(1);
    EXPECT_TRUE(a.health->dead);
    ObjectRef body = a.object;
    // Longer than the 31 seconds after which the body in the death test is gone, so the body still
    // being there is due to removeBody.
    seconds(40);
    EXPECT_TRUE(body);
}

// The spine passes 10 on as 10, from 100 to 90; the head passes 10 on as 30, from 90 to 60. The
// shot through the collider then does 20 x 3 = 60, exactly what is left.
TEST_F(NpcHealthTest, HitLocationsScaleTheDamageThatReachesTheHealth) {
    PlayerRig rig = player({0, 0, -10});
    TestNpc a = npc("A", {0, 0, 0});
    a.spine->getComponent<NpcHitLocation>()->takeWeaponDamage(hitBy(rig.player, 10));
    EXPECT_FLOAT_EQ(a.health->hitPoints, 90);
    a.head->getComponent<NpcHitLocation>()->takeWeaponDamage(hitBy(rig.player, 10));
    EXPECT_FLOAT_EQ(a.health->hitPoints, 60);
    EXPECT_TRUE(headShots().empty());

    // The player's weapon finds the location through the collider it hit.
    rig.player->transform().setPosition({0, 0, -10});
    rig.look->vertical = 0;
    rig.guns[0]->damage = 20;
    // Physics works on its own copy of the positions, so moved objects have to be handed over
    // before a shot is cast.
    Physics::syncTransforms();
    rig.weapons->SelectWeapon(0);
    Vec3 headAt = a.head->transform().position();
    // Level with the head and straight in front of it: with no rotation the camera looks along +Z,
    // so the shot's line runs through the head's collider.
    rig.camera->transform().setPosition({headAt.x, headAt.y, -10});
    rig.camera->transform().setRotation(math::identity());
    rig.guns[0]->Fire();
    EXPECT_FLOAT_EQ(a.health->hitPoints, 0);
    EXPECT_TRUE(a.health->dead);
}

}  // namespace
}  // namespace o17::test
