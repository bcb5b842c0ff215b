// SPDX-License-Identifier: MIT
// The battle field's set-up: `Begin` switches the game scene's levels off and the field on, puts the
// player at the field's spawn point and draws up two armies of soldiers from the soldier template,
// faction 1 against faction 2, in lines facing each other and ordered to charge the other line. For
// measuring (`outpost --battle N`) and for level designers who want to watch the soldiers fight;
// `Drill` puts one of the drills that show a single sense or order of the soldiers on the field.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class BattleSetup : public Behaviour {
public:
    ObjectRef soldierTemplate;  ///< a template with an AI (the scene's soldier)
    int soldiers = 0;           ///< soldiers in all, half per side (the odd one joins faction 1)
    Vec3 center{0, 0, 40};      ///< middle of the field between the lines
    float lineGap = 24.0f;      ///< metres between the front ranks
    float spacing = 3.0f;       ///< metres between neighbours in a rank and between ranks
    int perRank = 32;           ///< soldiers side by side in a rank
    ObjectRef levels;           ///< the levels' parent: every level is switched off
    ObjectRef field;            ///< the battle field, switched on; the armies go under its "Armies"
    ObjectRef spawnPoint;       ///< where the player stands
    ObjectRef playerObj;
    ObjectRef briefing;  ///< the mission briefing, closed: a battle has no mission
    bool begun = false;
    int placed = 0;  ///< soldiers made so far

    /// Soldiers that `--battle N` asks for: when not negative the battle begins by itself in the
    /// scene's first frame with that many soldiers.
    static inline int requestedSoldiers = -1;

    /// Switches to the battle field and draws up the armies (once).
    void Begin();
    /// Puts the drill `name` (the template "Drill" + `name`) on the field, beginning the battle
    /// first when it has not begun.
    void Drill(std::string name);

    void onStart() override;

    static void bind(TypeBuilder<BattleSetup>& t);

private:
    void placeSoldier(Transform& parent, int index, int side);
};

}  // namespace o17
