/*
 * Passes a head shot to each score keeper on its own, so a scene with just one of them still
 * responds.
 */
#include "combat/npc_head_shot_reward.h"

#include "combat/score_script_new.h"
#include "combat/scorescript.h"
#include "platform/fps_npc.h"

namespace o17 {

void rewardNpcHeadShot(NpcHitLocation& /*location*/) {
    if (ScoreScriptNew* keeper = ScoreScriptNew::instance.get()) keeper->HeadShots();
    if (scorescript* keeper = scorescript::instance.get()) keeper->Headshots();
}

}  // namespace o17
