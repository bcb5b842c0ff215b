// SPDX-License-Identifier: MIT
// The reward of a head shot on an NPC soldier: the NPC score keeper's banner and one more head shot
// on the score keeper's labels.
#pragma once

namespace o17 {

class NpcHitLocation;

/// Installed into the first-person package as its head-shot rule.
void rewardNpcHeadShot(NpcHitLocation& location);

}  // namespace o17
