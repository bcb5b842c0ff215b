// SPDX-License-Identifier: MIT
// Implements NpcMoveTrigger (platform/fps_npc.h): a zone that sends NPCs to their waypoints.
#include "platform/fps_npc.h"
#include "platform/fps_player.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace o17 {

// Sends the listed NPCs to one point when a player enters the zone or when MoveNpcs is called
// directly. The checks for a player and for an earlier run are made only on entry, so a direct
// call moves the NPCs again and also uses up a zone that has triggerOnce set.
void NpcMoveTrigger::onTriggerEnter(Collider& other) {
    if (triggerOnce && triggered) return;
    if (!other.gameObject()->getComponentInParent<FpsPlayer>()) return;
    MoveNpcs();
}

void NpcMoveTrigger::MoveNpcs() {
    triggered = true;
    // Without a destination the NPCs gather at the zone itself.
    const Vec3 to = destination ? destination->transform().position() : transform().position();
    for (const ObjectRef& npc : npcsToMove)
        if (GameObject* o = npc.get())
            if (NpcBrain* ai = o->getComponent<NpcBrain>()) ai->GoToPosition(to, runToPos);
    if (!moveFollowingNpcs) return;
    // Looked up by name on each call; if no manager is found, only the listed NPCs get the order.
    GameObject* manager = findObject(kNpcManagerName);
    if (NpcRegistry* registry = manager ? manager->getComponent<NpcRegistry>() : nullptr)
        registry->MoveFollowingNpcs(to);
}

void NpcMoveTrigger::bind(TypeBuilder<NpcMoveTrigger>& t) {
    t.field("npcsToMove", &NpcMoveTrigger::npcsToMove)
        .field("destination", &NpcMoveTrigger::destination)
        .field("runToPos", &NpcMoveTrigger::runToPos)
        .field("moveFollowingNpcs", &NpcMoveTrigger::moveFollowingNpcs)
        .field("triggerOnce", &NpcMoveTrigger::triggerOnce)
        .state("triggered", &NpcMoveTrigger::triggered)
        .op("MoveNpcs", &NpcMoveTrigger::MoveNpcs);
}

}  // namespace o17
