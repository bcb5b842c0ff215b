// SPDX-License-Identifier: MIT
// Implements NpcRegistry (platform/fps_npc.h): every NPC of the scene and the closest-target search.
#include "platform/fps_npc.h"

#include "packages/fps/npc_target_grid.h"
#include "platform/fps_player.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <algorithm>

namespace o17 {

namespace {

/// Share of the search range the player counts within while lying prone, on top of the sneak factor.
constexpr float kProneSneakShare = 0.75f;

float capsuleQuarter(const GameObject& player) {
    if (auto* walker = player.getComponent<FpsWalker>())
        if (CharacterController* body = walker->body()) return body->height * 0.25f;
    if (auto* body = player.getComponent<CharacterController>()) return body->height * 0.25f;
    return 0.0f;
}

/// How far the NPC notices the player: sneaking shortens it unless the NPC heard him already.
float playerRange(const GameObject& player, const NpcBrain& ai, float range) {
    if (ai.heardPlayer) return range;
    const FpsWalker* walker = player.getComponent<FpsWalker>();
    if (!walker) return range;
    if (walker->prone) return range * kProneSneakShare * ai.sneakRangeMod;
    if (walker->crouched) return range * ai.sneakRangeMod;
    return range;
}

}  // namespace

NpcRegistry::NpcRegistry() : grid_(std::make_unique<fps::NpcTargetGrid>()) {}
NpcRegistry::~NpcRegistry() = default;

void NpcRegistry::Register(NpcBrain& npc) {
    npc.RegistryComponent = this;
    for (const Handle<NpcBrain>& h : Npcs)
        if (h.get() == &npc) return;
    Npcs.push_back(&npc);
    dirty_ = true;
}

void NpcRegistry::Unregister(NpcBrain& npc) {
    std::erase_if(Npcs, [&](const Handle<NpcBrain>& h) { return h.get() == &npc || !h; });
    dirty_ = true;
}

GameObject* NpcRegistry::player() const {
    GameObject* p = playerObj ? playerObj.get() : taggedPlayer_.get();
    return p && p->activeInHierarchy() ? p : nullptr;
}

void NpcRegistry::refreshIndex() {
    // Without a player set, the tagged one is looked up while none is known (it may come later).
    if (!playerObj && !taggedPlayer_) taggedPlayer_ = findWithTag("Player");
    spots_.resize(Npcs.size());
    size_t count = 0;
    for (const Handle<NpcBrain>& h : Npcs)
        if (NpcBrain* npc = h.get(); npc && npc->isActiveAndEnabled())
            spots_[count++] = {npc->transform().position(), npc->factionNum, npc};
    spots_.resize(count);
    grid_->rebuild(spots_);
    indexedFrame_ = Time::frameCount();
    dirty_ = false;
}

void NpcRegistry::ensureIndex() {
    if (dirty_ || indexedFrame_ != Time::frameCount()) refreshIndex();
}

bool NpcRegistry::FindClosestTarget(GameObject* npcObj, NpcBrain& ai, Vec3 position, float range, int faction) {
    ensureIndex();
    const void* self = &ai;  // never its own candidate
    fps::NpcFound nearest = grid_->nearestEnemy(position, range, faction, self);
    // An NPC destroyed, switched off or changed sides since the positions were taken: take them again.
    if (nearest.index >= 0) {
        const fps::NpcSpot& spot = grid_->spots()[nearest.index];
        const NpcBrain* found = static_cast<NpcBrain*>(spot.owner);
        if (!found->alive() || !found->isActiveAndEnabled() || found->factionNum != spot.faction) {
            refreshIndex();
            nearest = grid_->nearestEnemy(position, range, faction, self);
        }
    }

    GameObject* p = player();
    bool choosePlayer = false;
    if (p && ai.huntPlayer) {
        choosePlayer = true;
    } else if (p && faction != 1) {
        const float d = math::distance(position, p->transform().position());
        choosePlayer = d < range && (nearest.index < 0 || d < nearest.distance) && d < playerRange(*p, ai, range);
    }

    if (choosePlayer) {
        ai.target = p;
        ai.TargetAIComponent = nullptr;
        ai.targetEyeHeight = capsuleQuarter(*p);
        return true;
    }
    if (nearest.index < 0) return false;
    NpcBrain* enemy = static_cast<NpcBrain*>(grid_->spots()[nearest.index].owner);
    ai.TargetAIComponent = enemy;
    ai.targetEyeHeight = enemy->eyeHeight;
    ai.target = enemy->gameObject();
    ai.lastVisibleTargetPosition = enemy->targetPoint();
    return true;
}

void NpcRegistry::MoveFollowingNpcs(Vec3 position) {
    // The orders run the game's AI, which may change the list: walk a copy.
    std::vector<Handle<NpcBrain>> npcs = Npcs;
    for (const Handle<NpcBrain>& h : npcs)
        if (NpcBrain* npc = h.get(); npc && npc->followPlayer && npc->factionNum == 1 && npc->isActiveAndEnabled())
            npc->GoToPosition(position, true);
}

void NpcRegistry::bind(TypeBuilder<NpcRegistry>& t) {
    t.state("Npcs", &NpcRegistry::Npcs)
        .field("playerObj", &NpcRegistry::playerObj)
        .op("MoveFollowingNpcs", &NpcRegistry::MoveFollowingNpcs)
        .op("refreshIndex", &NpcRegistry::refreshIndex);
}

}  // namespace o17
