// SPDX-License-Identifier: MIT
// The NPCs a level puts into the scene at its start.
#include "npc/npc_group.h"

#include "platform/scene.h"

namespace o17 {

void NpcGroup::onStart() {
    if (group && !made) made = instantiate(*group, &transform());
}

void NpcGroup::bind(TypeBuilder<NpcGroup>& t) { t.field("group", &NpcGroup::group).state("made", &NpcGroup::made); }

}  // namespace o17
