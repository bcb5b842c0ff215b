/*
 * Enters the NPC classes in the reflection registry and hands the NPC health code its kill
 * bookkeeping and head shot rule as plain function pointers.
 */
#include "npc/register_types.h"

#include "combat/npc_head_shot_reward.h"
#include "npc/ai.h"
#include "npc/battle_setup.h"
#include "npc/npc_debug_view.h"
#include "npc/npc_group.h"
#include "npc/npc_kill_bookkeeping.h"
#include "platform/fps_npc.h"
#include "platform/reflection.h"

namespace o17 {

void registerNpcTypes() {
    Registry& r = Registry::get();
    r.add<AI>("AI");
    r.add<BattleSetup>("BattleSetup");
    r.add<NpcDebugView>("NpcDebugView");
    r.add<NpcGroup>("NpcGroup");
    setNpcKillBookkeeping(&npc_kill_bookkeeping::onStart, &npc_kill_bookkeeping::everyFrame);
    setNpcHeadShotRule(&rewardNpcHeadShot);
}

}  // namespace o17
