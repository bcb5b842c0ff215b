// SPDX-License-Identifier: MIT
// The soldiers of a kill mission: when the level comes up, a copy of the shared soldier template
// stands at each spawn point, tagged for the mission director's count; `onKill` fires once for each
// of them that dies, so the level calls the director's `MissionDone` once per soldier.
#pragma once

#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/fps_npc.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class SoldierSquad : public Behaviour {
public:
    ObjectRef soldierTemplate;         ///< the soldier to copy (its NpcHealth reports the death)
    std::vector<ObjectRef> spawnPoints;  ///< one soldier at each, facing as the point does
    std::string soldierTag = "Soldier";  ///< the tag the copies carry ("" keeps the template's)
    int faction = 0;  ///< the copies' side (1 the player's, 2 against him, 3 against all); 0 keeps the template's
    Event onKill;
    /// The copies' healths, in spawn-point order.
    std::vector<Handle<NpcHealth>> soldiers;
    int kills = 0;

    /// The copies are made when the level first comes up, before any on-start of the level, so the
    /// director's count on start sees them.
    void onCreate() override;
    void onUpdate() override;

    static void bind(TypeBuilder<SoldierSquad>& t);

private:
    std::vector<bool> reported_;
};

}  // namespace o17
