// SPDX-License-Identifier: MIT
// Implements NpcBrain (platform/fps_npc.h): what the package reads of the game's AI and the commands it gives.
#include "platform/fps_npc.h"

namespace o17 {

void NpcBrain::OnPlayerUse() {
    if (factionNum == 1 && followOnUse && isActiveAndEnabled()) CommandNPC();
}

Vec3 NpcBrain::eyePosition() const { return transform().position() + math::kUp * eyeHeight; }

// Measured along the body's own up axis, so unlike eyePosition this point tilts with the body.
Vec3 NpcBrain::targetPoint() const { return transform().position() + transform().up() * eyeHeight; }

void NpcBrain::bind(TypeBuilder<NpcBrain>& t) { t.op("OnPlayerUse", &NpcBrain::OnPlayerUse); }

}  // namespace o17
