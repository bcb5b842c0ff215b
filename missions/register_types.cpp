// SPDX-License-Identifier: MIT
// Registers the missions room's types.
#include "missions/register_types.h"

#include "missions/enemies_left_label.h"
#include "missions/fuse_countdown.h"
#include "missions/mission_ai.h"
#include "missions/objective_marker.h"
#include "missions/objective_pointer.h"
#include "missions/soldier_squad.h"
#include "missions/timed_image_hide.h"
#include "missions/timed_text_hide.h"
#include "missions/tutorial.h"
#include "platform/reflection.h"

namespace o17 {

// Adds the nine behaviour types of this room to the shared Registry, each under a string equal to
// its class name.
void registerMissionsTypes() {
    Registry& r = Registry::get();
    r.add<MissionAI>("MissionAI");
    r.add<Tutorial>("Tutorial");
    // This name and the next are scene types in lower case; the string is separate from the class
    // name, so renaming the class does not change it.
    r.add<textscript>("textscript");
    r.add<textoffscript>("textoffscript");
    r.add<SoldierSquad>("SoldierSquad");
    r.add<FuseCountdown>("FuseCountdown");
    r.add<ObjectiveMarker>("ObjectiveMarker");
    r.add<ObjectivePointer>("ObjectivePointer");
    r.add<EnemiesLeftLabel>("EnemiesLeftLabel");
}

}  // namespace o17
