// SPDX-License-Identifier: MIT
// The kill bookkeeping inside the NPC health: an NPC whose hit points have fallen to 1 or less is
// counted once (the survival kill count and the zombie spawner, or the enemies left), loses its
// minimap marker and pays its coin award; then its health switches off.
#pragma once

namespace o17 {

class NpcHealth;

namespace npc_kill_bookkeeping {

/// On start of the NPC health: the stored coin total.
void onStart(NpcHealth& health);
/// Every frame, after the NPC health's own steps.
void everyFrame(NpcHealth& health);

}  // namespace npc_kill_bookkeeping
}  // namespace o17
