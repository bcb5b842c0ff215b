// SPDX-License-Identifier: MIT
// The kill bookkeeping inside the NPC health: an NPC at 1 hit point or fewer is counted once (survival
// kill count, or the enemies left), loses its minimap marker, pays one coin award and switches its
// health off; the stored coins are read on start and every frame.
#include "combat/enemy_counter.h"
#include "combat/npc_score_keeper.h"
#include "combat/score_keeper.h"
#include "combat/survival_screens.h"
#include "flow/level_manager.h"
#include "platform/minimap.h"
#include "platform/store.h"
#include "tests/fps/npc_test_support.h"

namespace o17::test {
namespace {

/// The game's keepers the bookkeeping reports to, held outside the scene so that only their counts
/// matter here.
struct Keepers {
    LevelManager* level = nullptr;
    Survival_Screens* survival = nullptr;
    EnemyLeft* enemiesLeft = nullptr;
    ScoreScriptNew* npcScore = nullptr;
    scorescript* score = nullptr;
};

class NpcKillBookkeeping : public NpcTest {
protected:
    static Keepers keepers(bool survivalLevel) {
        Keepers k;
        GameObject* holder = World::get().create("Keepers", false);
        k.level = holder->addComponent<LevelManager>();
        k.level->ISSurvival = survivalLevel;
        LevelManager::instance = k.level;
        k.survival = holder->addComponent<Survival_Screens>();
        Survival_Screens::instance = k.survival;
        k.enemiesLeft = holder->addComponent<EnemyLeft>();
        k.enemiesLeft->myenemiesleft = 5;
        EnemyLeft::instance = k.enemiesLeft;
        k.npcScore = holder->addComponent<ScoreScriptNew>();
        k.npcScore->scoreobjects = {World::get().create("Coins", false)};
        ScoreScriptNew::instance = k.npcScore;
        k.score = holder->addComponent<scorescript>();
        scorescript::instance = k.score;
        return k;
    }
    /// A soldier with its minimap marker.
    static TestNpc soldier(const std::string& name) {
        TestNpc n = npc(name, {0, 0, 0});
        n.object->addComponent<MinimapMarker>();
        n.health->removeBody = false;
        return n;
    }
};

struct KillCase {
    const char* name;
    bool survival;
    float hitPoints;
    bool counted;
};

const KillCase kKillCases[] = {
    {"survival, dead", true, 0.0f, true},      {"survival, 0.5 is killed though not dead", true, 0.5f, true},
    {"survival, exactly 1", true, 1.0f, true}, {"missions, dead", false, -20.0f, true},
    {"missions, 0.5", false, 0.5f, true},      {"missions, 1.5 lives on", false, 1.5f, false},
};

TEST_F(NpcKillBookkeeping, CountsEachKillOnceByModeAndPaysOneCoinAward) {
    for (const KillCase& c : kKillCases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        Store::deleteAll();
        Store::setInt("score", 500);
        Store::setInt("diamond", 7);
        Keepers k = keepers(c.survival);
        TestNpc n = soldier("Soldier");
        frames(1);
        EXPECT_EQ(n.health->score, 500);
        Debug::clear();

        n.health->hitPoints = c.hitPoints;
        frames(10);

        const int kills = c.counted ? 1 : 0;
        EXPECT_EQ(n.health->counter, kills);
        EXPECT_EQ(logCount("0"), kills);
        EXPECT_EQ(k.survival->killEnemycount, c.survival ? kills : 0);
        EXPECT_EQ(k.enemiesLeft->myenemiesleft, c.survival ? 5 : 5 - kills);
        const int coins = Store::getInt("score") - 500;
        if (c.counted) {
            EXPECT_GE(coins, 100);
            EXPECT_LE(coins, 199);
            EXPECT_EQ(Store::getInt("diamond"), 8) << "one diamond";
        } else {
            EXPECT_EQ(coins, 0);
            EXPECT_EQ(Store::getInt("diamond"), 7);
        }
        EXPECT_EQ(n.object->getComponent<MinimapMarker>() == nullptr, c.counted);
        EXPECT_EQ(n.health->enabled(), !c.counted);
        // 0.5 counts as a kill without being a death: the NPC can still be finished off.
        EXPECT_EQ(n.health->dead, c.hitPoints <= 0.0f);
    }
}

TEST_F(NpcKillBookkeeping, EveryNpcPaysItsOwnKill) {
    Store::setInt("score", 0);
    Keepers k = keepers(false);
    TestNpc a = soldier("A");
    TestNpc b = soldier("B");
    frames(1);
    a.health->ApplyDamage(200);
    frames(3);
    b.health->ApplyDamage(200);
    frames(3);
    EXPECT_EQ(k.enemiesLeft->myenemiesleft, 3);
    EXPECT_EQ(Store::getInt("diamond"), 2);
    EXPECT_GE(Store::getInt("score"), 200);
    EXPECT_EQ(NpcHealth::instance.get(), b.health);
}

TEST_F(NpcKillBookkeeping, AnEnemyReferenceLeftUnsetOrPointingElsewhereStillCountsOnce) {
    Keepers k = keepers(false);
    TestNpc unset = soldier("Unset");
    unset.health->Enemy = nullptr;
    TestNpc other = soldier("Other");
    TestNpc pointing = soldier("Pointing");
    pointing.health->Enemy = other.object;
    frames(1);
    unset.health->ApplyDamage(200);
    pointing.health->ApplyDamage(200);
    frames(5);
    EXPECT_EQ(k.enemiesLeft->myenemiesleft, 3);
    EXPECT_EQ(unset.object->getComponent<MinimapMarker>(), nullptr);
    // `Enemy` names the object whose marker goes and whose health switches off.
    EXPECT_EQ(other.object->getComponent<MinimapMarker>(), nullptr);
    EXPECT_FALSE(other.health->enabled());
    EXPECT_NE(pointing.object->getComponent<MinimapMarker>(), nullptr);
    EXPECT_FALSE(pointing.health->enabled());
}

TEST_F(NpcKillBookkeeping, AGameSceneWithoutItsKeepersStillTakesTheKill) {
    TestNpc n = soldier("Lonely");
    frames(1);
    n.health->ApplyDamage(200);
    frames(3);
    EXPECT_EQ(n.health->counter, 1);
    EXPECT_FALSE(n.health->enabled());
    EXPECT_EQ(Store::getInt("score"), 0);
}

}  // namespace
}  // namespace o17::test
