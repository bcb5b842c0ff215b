// SPDX-License-Identifier: MIT
// The reward of a head shot on an NPC soldier.
#include "combat/npc_head_shot_reward.h"

#include "combat/npc_score_keeper.h"
#include "combat/score_keeper.h"
#include "platform/fps_npc.h"

namespace o17 {

void rewardNpcHeadShot(NpcHitLocation& /*location*/) {
    if (ScoreScriptNew* keeper = ScoreScriptNew::instance.get()) keeper->HeadShots();
    if (scorescript* keeper = scorescript::instance.get()) keeper->Headshots();
}

}  // namespace o17
