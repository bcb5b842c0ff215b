// SPDX-License-Identifier: MIT
// The kill bookkeeping the NPC health runs: counters, marker, coin award.
#include "combat/npc_kill_bookkeeping.h"

#include "combat/enemy_counter.h"
#include "combat/npc_score_keeper.h"
#include "combat/survival_screens.h"
#include "combat/zombies_manager.h"
#include "common/level_session.h"
#include "common/stored_keys.h"
#include "platform/fps_npc.h"
#include "platform/log.h"
#include "platform/minimap.h"
#include "platform/store.h"

#include <string>

namespace o17::npc_kill_bookkeeping {

namespace {

/// An NPC with this many hit points or fewer counts as killed.
constexpr float kKilledAt = 1.0f;

void countSurvivalKill(int counter) {
    if (counter != 1) return;
    if (Survival_Screens* screens = Survival_Screens::instance.get()) screens->killEnemycount += 1;
    if (ZombiesManager* zombies = ZombiesManager::instance.get()) zombies->ZombieDied(true);
}

void countEnemyLeft() {
    if (EnemyLeft* counter = EnemyLeft::instance.get()) counter->myenemiesleft -= 1;
}

}  // namespace

void onStart(NpcHealth& health) { health.score = Store::getInt(keys::kScore); }

void everyFrame(NpcHealth& health) {
    health.score = Store::getInt(keys::kScore);
    if (health.hitPoints > kKilledAt) return;

    Debug::log(std::to_string(health.counter));
    health.counter += 1;
    if (level_session::isSurvival())
        countSurvivalKill(health.counter);
    else
        countEnemyLeft();

    // `Enemy` is meant to be the NPC's own object; left unset, the NPC's own object stands in.
    GameObject* enemy = health.Enemy ? health.Enemy.get() : health.gameObject();
    if (auto* marker = enemy->getComponent<MinimapMarker>()) marker->DestroyItem();
    if (ScoreScriptNew* keeper = ScoreScriptNew::instance.get()) keeper->NewRandomObject();
    if (auto* enemyHealth = enemy->getComponent<NpcHealth>()) enemyHealth->setEnabled(false);
    // Switched off in any case, so that an `Enemy` pointing elsewhere cannot count this kill again.
    health.setEnabled(false);
}

}  // namespace o17::npc_kill_bookkeeping
