// SPDX-License-Identifier: MIT
// The area spawner (its area, ground drop, copy limit, the blocked states) and the zombie spawner of
// survival mode (its batches, spawn-point order and replacements).
#include "combat/enemy_spawner.h"
#include "combat/zombies_manager.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

// Drives the two spawners through loaded scenes and checks what they make as simulated time
// passes. In both fixtures start() finds the component by object name, switches it on and runs one
// frame; the test then advances the clock, counts objects by tag and reads the component's public
// fields. Whatever the first frame must see, such as the player's position or the batch size, has
// to be set before that frame.
class EnemySpawnerTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        loadFixture("spawners");
    }
    static EnemySpawner& start(const std::string& name) {
        auto* spawner = object(name)->getComponent<EnemySpawner>();
        spawner->setEnabled(true);
        frames(1);
        return *spawner;
    }
    // Counts living objects by tag, while spawnList keeps its destroyed entries too, so after one
    // destroy and one refill this gives 10 and the list 11.
    static int spawned() { return static_cast<int>(findAllWithTag("Spawned").size()); }
};

TEST_F(EnemySpawnerTest, AFullSpawnerMakesNothingUntilACopyGoesThenTheNextComesAtOnce) {
    EnemySpawner& spawner = start("Always");
    gameSeconds(3.0f);
    EXPECT_EQ(spawned(), 10);
    EXPECT_EQ(spawner.ObjectsNumber, 10);
    float lastSpawn = spawner.timetemp;
    gameSeconds(1.0f);
    EXPECT_EQ(spawned(), 10);
    EXPECT_FLOAT_EQ(spawner.timetemp, lastSpawn);  // the timer waits with the spawner

    destroy(spawner.spawnList[3].get());
    frames(1);  // the copy is gone at the end of this frame
    frames(1);
    EXPECT_EQ(spawned(), 10);
    EXPECT_EQ(spawner.spawnList.size(), 11u);  // the destroyed copy stays listed
    EXPECT_FALSE(spawner.spawnList[3]);
    // The timer stood still for the full second above and then rose by more than 1 within two
    // frames, so it catches up with the game clock instead of adding one frame's time.
    EXPECT_GT(spawner.timetemp, lastSpawn + 1.0f);
}

TEST_F(EnemySpawnerTest, CopiesLandOnTheGroundWithinTheAreaAndAScaleOfOneAndAHalfGivesNoXOffset) {
    EnemySpawner& spawner = start("Narrow");
    gameSeconds(2.0f);
    ASSERT_GE(spawner.spawnList.size(), 10u);
    bool sawZOffset = false;
    for (const ObjectRef& copy : spawner.spawnList) {
        Vec3 at = copy->transform().position();
        EXPECT_FLOAT_EQ(at.x, 40.0f);  // h = trunc(1.5 / 2) = 0
        // The z range is half-open around 40: 37 may occur, 43 may not.
        EXPECT_GE(at.z, 40.0f - 3.0f);
        EXPECT_LT(at.z, 40.0f + 3.0f);
        EXPECT_NEAR(at.y, 0.0f, 0.01f);  // dropped onto the ground (within the collision margin)
        EXPECT_EQ(copy->transform().rotation(), math::identity());
        // A spawner that ignored z would also pass the bounds above, so at least one copy must lie
        // off the centre.
        sawZOffset = sawZOffset || at.z != 40.0f;
    }
    EXPECT_TRUE(sawZOffset);
}

TEST_F(EnemySpawnerTest, AnEmptyOrDestroyedTemplateSlotBlocksTheSpawnerForGoodWithOneLogLine) {
    EnemySpawner& gapped = start("Gapped");
    gapped.indexSpawn = 1;
    gameSeconds(2.0f);
    EXPECT_EQ(spawned(), 0);
    // The index stays on the empty slot instead of moving on to the next one, which is why the
    // block lasts.
    EXPECT_EQ(gapped.indexSpawn, 1);
    EXPECT_EQ(logCount("error: EnemySpawner on Gapped: no template in slot 1 (Objectman); that step is skipped"), 1);

    GameObject* live = createObject("LiveTemplate");
    live->tag = "Spawned";
    // The new list has a single slot, so the index must return to 0 with it; one frame then yields
    // the first copy.
    gapped.Objectman = {live};
    gapped.indexSpawn = 0;
    frames(1);
    EXPECT_EQ(gapped.spawnList.size(), 1u);
    destroy(live);
    gameSeconds(1.0f);
    EXPECT_EQ(gapped.spawnList.size(), 1u);
}

TEST_F(EnemySpawnerTest, WhileItsObstacleExistsTheSpawnerMakesNothingThoughItsTimerRuns) {
    EnemySpawner& guarded = start("Guarded");
    gameSeconds(1.0f);
    EXPECT_EQ(spawned(), 0);
    // Unlike the full spawner, whose timer stands still, a guarded one keeps its timer moving
    // while it makes nothing.
    EXPECT_GT(guarded.timetemp, 0.8f);
    destroy(object("Guard"));
    gameSeconds(0.5f);
    EXPECT_GE(spawned(), 3);
}

TEST_F(EnemySpawnerTest, ThePlayerWakesTheSpawnerOnlyWhenStrictlyWithinItsScaleX) {
    struct Case {
        float playerX;  // the spawner stands at x = 100 with a scale x of 10
        bool wakes;
    };
    // The distances are 10, 9.99 and 100 against a limit of 10, so only the middle case wakes the
    // spawner.
    for (const Case& c : {Case{90.0f, false}, Case{90.01f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.playerX);
        // Loads the scene afresh for each case, so copies and the woken state of the case before
        // do not count in this one.
        SetUp();
        object("Player")->transform().setPosition({c.playerX, 5, 0});
        EnemySpawner& waking = start("Waking");
        gameSeconds(0.5f);
        EXPECT_EQ(waking.OnActive, c.wakes);
        EXPECT_EQ(spawned() > 0, c.wakes);
    }
}

class ZombiesManagerTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        loadFixture("zombies");
    }
    static ZombiesManager& start(int batch) {
        auto* zombies = object("Zombies")->getComponent<ZombiesManager>();
        // Must come before the enabling: the first frame takes this number as the initial batch
        // and brings the count down to 0 as it makes the zombies.
        zombies->tzZombieCount = batch;
        zombies->setEnabled(true);
        frames(1);
        return *zombies;
    }
    /// Where the zombies stand, in the order they were made.
    static std::vector<Vec3> zombiePlaces() {
        std::vector<Vec3> places;
        for (GameObject* zombie : findAllWithTag("Undead")) places.push_back(zombie->transform().position());
        return places;
    }
};

// The spawn points in the order the manager uses them; the tests compare places exactly, so these
// must match the scene.
const Vec3 kP0{10, 0, 0}, kP1{0, 0, 10}, kP2{-10, 0, 0}, kP3{0, 0, -10};

TEST_F(ZombiesManagerTest, TheBatchTakesPointsZeroAndOneThenReplacementsTakeTwoThreeZero) {
    ZombiesManager& zombies = start(2);
    EXPECT_EQ(ZombiesManager::instance.get(), &zombies);
    EXPECT_EQ(zombies.Initial_tz_Zombie_Countl, 2);
    EXPECT_EQ(zombies.tzZombieCount, 0);
    EXPECT_EQ(zombiePlaces(), (std::vector<Vec3>{kP0, kP1}));

    // Three deaths in one period bring one zombie at the next spawn step.
    zombies.ZombieDied(true);
    zombies.ZombieDied(true);
    zombies.ZombieDied(true);
    EXPECT_EQ(zombies.tzZombieCount, 1);
    // The extra tenth carries the clock past the ten-second step, so each later advance of 10
    // seconds holds one step.
    gameSeconds(10.1f);
    EXPECT_EQ(zombiePlaces(), (std::vector<Vec3>{kP0, kP1, kP2}));

    zombies.ZombieDied(false);  // not a death
    gameSeconds(10.0f);
    EXPECT_EQ(zombiePlaces().size(), 3u);

    for (const Vec3& next : {kP3, kP0, kP1}) {
        zombies.ZombieDied(true);
        gameSeconds(10.0f);
        EXPECT_EQ(zombiePlaces().back(), next);
    }
    // Two from the batch, one after the three deaths and three from the loop make 6.
    EXPECT_EQ(zombies.CountEnemiesGenerate, 6);
}

TEST_F(ZombiesManagerTest, WithAnInitialBatchOfZeroNoZombieEverComes) {
    ZombiesManager& zombies = start(0);
    zombies.ZombieDied(true);
    EXPECT_EQ(zombies.tzZombieCount, 0);
    gameSeconds(21.0f);
    EXPECT_TRUE(zombiePlaces().empty());
}

TEST_F(ZombiesManagerTest, ABatchBiggerThanTheSpawnPointsGoesRoundThemAndAMissingTemplateMakesNone) {
    ZombiesManager& zombies = start(6);
    EXPECT_EQ(zombiePlaces(), (std::vector<Vec3>{kP0, kP1, kP2, kP3, kP0, kP1}));
    // The index returns to 0, not to the remainder 6 - 4 = 2.
    EXPECT_EQ(zombies.index, 0);  // 6 wrapped at the frame after the batch

    zombies.Zombie = nullptr;
    zombies.ZombieDied(true);
    gameSeconds(10.1f);
    EXPECT_EQ(zombiePlaces().size(), 6u);
    // The request is used up even though no zombie could be made, so it does not wait for a
    // template to appear.
    EXPECT_EQ(zombies.tzZombieCount, 0);
    EXPECT_EQ(logCount("error: ZombiesManager on Zombies: no zombie template (Zombie); that step is skipped"), 1);
}

}  // namespace
}  // namespace o17
