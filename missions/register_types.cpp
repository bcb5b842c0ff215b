/*
 * Makes the mission behaviours known to the type registry, each under the exact spelling of its
 * class name, lower-case ones included.
 */
#include "missions/register_types.h"

#include "missions/soldier_squad.h"
#include "missions/mission_ai.h"
#include "missions/textoffscript.h"
#include "missions/textscript.h"
#include "missions/tutorial.h"
#include "platform/reflection.h"

namespace o17 {

void registerMissionsTypes() {
    Registry& r = Registry::get();
    r.add<MissionAI>("MissionAI");
    r.add<Tutorial>("Tutorial");
    r.add<textscript>("textscript");
    r.add<textoffscript>("textoffscript");
    r.add<SoldierSquad>("SoldierSquad");
}

}  // namespace o17
