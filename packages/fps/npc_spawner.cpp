// SPDX-License-Identifier: MIT
// Implements NpcSpawner (platform/fps_npc.h): NPCs made from a template at spawn points, paced and capped.
#include "platform/fps_npc.h"
#include "platform/scene.h"

#include <algorithm>

namespace o17 {

// Makes NPCs from a template at intervals, within a total and a limit on how many exist at once.
// The loop calls SpawnNpc, which asks canSpawn, takes the next point, makes the NPC under an
// inactive holder, fills in its links and only then moves it out and activates it. RemoveNpc makes
// room under the limit on existing NPCs, but spawnedCount is not lowered, so the total still
// counts those that are gone.
void NpcSpawner::onStart() {
    if (spawnOnStart) startRoutine(SpawnLoop(), "SpawnLoop");
}

Routine NpcSpawner::SpawnLoop() {
    for (;;) {
        // A total of zero or less means no end. While the active limit is reached the loop keeps
        // running, and each SpawnNpc just returns null until there is room.
        if (totalNpcs > 0 && spawnedCount >= totalNpcs) co_return;
        SpawnNpc();
        co_await wait(spawnInterval > 0.0f ? spawnInterval : 0.0f);
    }
}

bool NpcSpawner::canSpawn() {
    std::erase_if(npcs, [](const Handle<NpcBrain>& h) { return !h; });
    // Emptied references go before the count: with a limit of 3 and three entries, one of them
    // gone, the size drops to 2 and a spawn is allowed. This list, not `npcs`, is counted because
    // it also holds NPCs without an NpcBrain.
    std::erase_if(made_, [](const ObjectRef& npc) { return !npc; });
    if (!npcTemplate) return false;
    if (totalNpcs > 0 && spawnedCount >= totalNpcs) return false;
    return static_cast<int>(made_.size()) < maxActiveNpcs;
}

Transform& NpcSpawner::nextSpawnPoint() {
    for (size_t tries = 0; tries < spawnPoints.size(); ++tries) {
        // The counter carries on between calls, so points are used in turn: with 3 points, a
        // counter of 4 picks index 1. Empty entries are skipped, and after one full round the
        // spawner's own place is used.
        GameObject* point = spawnPoints[nextPoint_++ % spawnPoints.size()].get();
        if (point) return point->transform();
    }
    return transform();
}

GameObject* NpcSpawner::holder() {
    // New NPCs are made inside an inactive holder, so that `spawned` is set before their set-up runs.
    if (!holder_) {
        GameObject* h = createObject(gameObject()->name + " (spawning)");
        h->setActive(false);
        h->transform().setParent(&transform(), false);
        holder_ = h;
    }
    return holder_.get();
}

GameObject* NpcSpawner::SpawnNpc() {
    if (!canSpawn()) return nullptr;
    Transform& point = nextSpawnPoint();
    GameObject* npc = instantiate(*npcTemplate, point.position(), point.rotation(), &holder()->transform());
    ++spawnedCount;
    made_.push_back(npc);
    NpcBrain* ai = npc->getComponent<NpcBrain>();
    if (ai) {
        ai->spawned = true;
        ai->SpawnerComponent = this;
        npcs.push_back(ai);
    }
    // Into the spawner's own place in the scene (its level), where the NPC comes alive.
    npc->transform().setParent(transform().parent(), true);
    npc->setActive(true);
    // Activation has just run the NPC's set-up, so it is checked again before it gets orders.
    if (ai && ai->alive()) {
        ai->SpawnNPC();
        ai->GoToPosition(destination ? destination->transform().position() : transform().position(), true);
    }
    return npc;
}

void NpcSpawner::RemoveNpc(NpcBrain& npc) {
    std::erase_if(npcs, [&](const Handle<NpcBrain>& h) { return !h || h.get() == &npc; });
    std::erase_if(made_, [&](const ObjectRef& made) { return !made || made.get() == npc.gameObject(); });
}

void NpcSpawner::bind(TypeBuilder<NpcSpawner>& t) {
    t.field("npcTemplate", &NpcSpawner::npcTemplate)
        .field("spawnPoints", &NpcSpawner::spawnPoints)
        .field("destination", &NpcSpawner::destination)
        .field("maxActiveNpcs", &NpcSpawner::maxActiveNpcs)
        .field("totalNpcs", &NpcSpawner::totalNpcs)
        .field("spawnInterval", &NpcSpawner::spawnInterval)
        .field("spawnOnStart", &NpcSpawner::spawnOnStart)
        .state("npcs", &NpcSpawner::npcs)
        .state("spawnedCount", &NpcSpawner::spawnedCount)
        .op("SpawnNpc", &NpcSpawner::SpawnNpc)
        .op("SpawnLoop", &NpcSpawner::SpawnLoop);
}

}  // namespace o17
