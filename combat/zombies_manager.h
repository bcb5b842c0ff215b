// SPDX-License-Identifier: MIT
// The zombie spawner of survival mode: an initial batch of zombies at its spawn points, then every
// `wait_before_spawn_zombie` seconds one replacement if any NPC died since the step before.
#pragma once

#include "combat/missing_reference.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <vector>

namespace o17 {

class ZombiesManager : public Behaviour {
public:
    ObjectRef Zombie;                     ///< the zombie template
    std::vector<ObjectRef> SpawnPoints;   ///< used in turn (0 to 3, wrapping between batches)
    int tzZombieCount = 0;                ///< zombies for the next spawn step; 0 after every step
    int Initial_tz_Zombie_Countl = 0;     ///< the initial batch
    float wait_before_spawn_zombie = 10.0f;
    static inline Handle<ZombiesManager> instance;  ///< the zombie spawner that started last
    int CountEnemiesGenerate = 0;         ///< zombies made so far
    bool Zombiesdestroyed = false;
    int index = 0;                        ///< spawn point of the next zombie

    /// Makes `tzZombieCount` zombies at the next spawn points, then asks for none.
    void SpawnTzZOmbie();
    void SpawnZombies();
    /// An NPC died: the next spawn step makes one zombie (none when the initial batch was 0).
    void ZombieDied(bool ZombieDie);
    /// One spawn step after the wait, then the next such routine: the chain runs for good.
    Routine ChecktoSpawnZombies();

    static void bind(TypeBuilder<ZombiesManager>& t);

    void onStart() override;
    void onUpdate() override;

private:
    void spawnOne(const GameObject& original);

    MissingReferenceLog missing_;
};

}  // namespace o17
