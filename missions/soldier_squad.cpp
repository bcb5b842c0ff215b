// SPDX-License-Identifier: MIT
// The soldiers of a kill mission put into the level.
#include "missions/soldier_squad.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace o17 {

void SoldierSquad::onCreate() {
    GameObject* soldier = soldierTemplate.get();
    if (!soldier) {
        if (!spawnPoints.empty()) Debug::error("SoldierSquad on " + name() + ": no soldier template");
        return;
    }
    for (const ObjectRef& point : spawnPoints) {
        GameObject* at = point.get();
        // An unset point adds no entry, so indexes can shift: with the second of three points
        // unset, the third point's soldier is entry 1.
        if (!at) continue;
        GameObject* copy = instantiate(*soldier, at->transform().position(), at->transform().rotation(), &transform());
        if (!soldierTag.empty()) copy->tag = soldierTag;
        // Before the copy comes up, so its brain starts on that side.
        if (NpcBrain* brain = copy->getComponent<NpcBrain>(); brain && faction > 0) brain->factionNum = faction;
        // Comes after the tag and faction are set, so the copy starts with both in place.
        copy->setActive(true);
        soldiers.push_back(copy->getComponent<NpcHealth>());
    }
    reported_.assign(soldiers.size(), false);
}

void SoldierSquad::onUpdate() {
    for (size_t i = 0; i < soldiers.size(); ++i) {
        // A body already removed died before: it was a soldier of the squad.
        NpcHealth* health = soldiers[i].get();
        // A handle that was assigned but no longer resolves counts as a death; one that was never
        // assigned does not.
        bool died = health ? health->dead : soldiers[i].assigned();
        if (!died || reported_[i]) continue;
        // A dead soldier stays dead in later updates, so this mark is what keeps onKill to one
        // call per soldier.
        reported_[i] = true;
        ++kills;
        onKill.invoke();
    }
}

void SoldierSquad::bind(TypeBuilder<SoldierSquad>& t) {
    t.field("soldierTemplate", &SoldierSquad::soldierTemplate)
        .field("spawnPoints", &SoldierSquad::spawnPoints)
        .field("soldierTag", &SoldierSquad::soldierTag)
        .field("faction", &SoldierSquad::faction)
        .field("onKill", &SoldierSquad::onKill)
        .state("soldiers", &SoldierSquad::soldiers)
        .state("kills", &SoldierSquad::kills);
}

}  // namespace o17
