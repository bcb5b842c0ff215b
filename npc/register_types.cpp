// SPDX-License-Identifier: MIT
// Registers the NPC room's types.
#include "npc/register_types.h"

#include "npc/ai.h"
#include "npc/battle_setup.h"
#include "npc/npc_debug_view.h"
#include "npc/npc_group.h"
#include "platform/reflection.h"

namespace o17 {

void registerNpcTypes() {
    Registry& r = Registry::get();
    r.add<AI>("AI");
    r.add<BattleSetup>("BattleSetup");
    r.add<NpcDebugView>("NpcDebugView");
    r.add<NpcGroup>("NpcGroup");
}

}  // namespace o17
