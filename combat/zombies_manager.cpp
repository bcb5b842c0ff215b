// SPDX-License-Identifier: MIT
// The zombie spawner of survival mode.
#include "combat/zombies_manager.h"

#include "platform/scene.h"

namespace o17 {
namespace {

/// Spawn points 0 to 3 take the zombies in turn; the index wraps between batches, not within one.
constexpr int kSpawnPointsInTurn = 4;
/// The most zombies one spawn step may make.
constexpr int kMaxZombiesAtOnce = 1000;
// Used by `bind` and by each `startRoutine` call, so the routine is started under the very name it
// was registered with.
const char* const kSpawnRoutine = "ChecktoSpawnZombies";

}  // namespace

void ZombiesManager::bind(TypeBuilder<ZombiesManager>& t) {
    t.field("Zombie", &ZombiesManager::Zombie)
        .field("SpawnPoints", &ZombiesManager::SpawnPoints)
        .field("tzZombieCount", &ZombiesManager::tzZombieCount)
        .check(countRule(0, kMaxZombiesAtOnce))
        .field("Initial_tz_Zombie_Countl", &ZombiesManager::Initial_tz_Zombie_Countl)
        .field("wait_before_spawn_zombie", &ZombiesManager::wait_before_spawn_zombie)
        .field("instance", &ZombiesManager::instance)
        .state("CountEnemiesGenerate", &ZombiesManager::CountEnemiesGenerate)
        .state("Zombiesdestroyed", &ZombiesManager::Zombiesdestroyed)
        .state("index", &ZombiesManager::index)
        .op("SpawnTzZOmbie", &ZombiesManager::SpawnTzZOmbie)
        .op("SpawnZombies", &ZombiesManager::SpawnZombies)
        .op("ZombieDied", &ZombiesManager::ZombieDied)
        .op(kSpawnRoutine, &ZombiesManager::ChecktoSpawnZombies);
}

void ZombiesManager::onStart() {
    instance = this;
    // Saved before the first batch is made, because `SpawnTzZOmbie` sets `tzZombieCount` to 0 and
    // `ZombieDied` needs the original number later.
    Initial_tz_Zombie_Countl = tzZombieCount;
    SpawnTzZOmbie();
    startRoutine(kSpawnRoutine);
}

void ZombiesManager::onUpdate() {
    if (index >= kSpawnPointsInTurn) index = 0;
}

// Repeats by starting itself again after each wait. A round with `tzZombieCount` at 0 makes
// nothing, so new zombies appear only after `ZombieDied` has asked for one.
Routine ZombiesManager::ChecktoSpawnZombies() {
    co_await wait(wait_before_spawn_zombie);
    SpawnTzZOmbie();
    startRoutine(kSpawnRoutine);
}

void ZombiesManager::SpawnTzZOmbie() {
    GameObject* original = Zombie.get();
    if (!original && tzZombieCount >= 1) missing_.report(*this, "zombie template (Zombie)");
    for (int i = 0; original && i < tzZombieCount; ++i) spawnOne(*original);
    // The request is cleared even when the template is missing, so it is not carried over to the
    // next round.
    tzZombieCount = 0;
}

void ZombiesManager::SpawnZombies() { SpawnTzZOmbie(); }

void ZombiesManager::ZombieDied(bool ZombieDie) {
    // Assigned, not added: several deaths before the next round still ask for one zombie. A level
    // that began with 0 keeps asking for 0.
    if (ZombieDie) tzZombieCount = Initial_tz_Zombie_Countl >= 1 ? 1 : Initial_tz_Zombie_Countl;
}

void ZombiesManager::spawnOne(const GameObject& original) {
    // A batch bigger than the list of spawn points goes round the list again.
    int count = static_cast<int>(SpawnPoints.size());
    // The count is tested first, as an empty list would make the modulo divide by zero. With 4
    // points, a batch of 6 from index 0 uses 0, 1, 2, 3, 0, 1.
    GameObject* point = count > 0 && index >= 0 ? SpawnPoints[static_cast<size_t>(index % count)].get() : nullptr;
    if (point) {
        instantiate(original, point->transform().position(), math::identity());
        CountEnemiesGenerate += 1;
    } else {
        missing_.report(*this, "spawn point " + std::to_string(index) + " (SpawnPoints)");
    }
    // Moves on even when the point was missing, so one gap in the list does not hold up the
    // following zombies.
    index += 1;
}

}  // namespace o17
