// SPDX-License-Identifier: MIT
// Registers the missions room's types.
#include "missions/register_types.h"

#include "missions/fuse_countdown.h"
#include "missions/mission_ai.h"
#include "missions/soldier_squad.h"
#include "missions/timed_image_hide.h"
#include "missions/timed_text_hide.h"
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
    r.add<FuseCountdown>("FuseCountdown");
}

}  // namespace o17
