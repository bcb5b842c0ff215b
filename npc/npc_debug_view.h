// SPDX-License-Identifier: MIT
// The NPC debug view, for players and level designers: each NPC's path, its sight ray towards its
// target (green when it sees it, red when blocked), its eye and its place, and a label with its
// behaviour and faction. F4 (rebindable, "NPC debug view") or `--debug-npcs` switches it on; NPCs
// with `drawDebugGizmos` are drawn even while it is off. It draws in the window only.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class AI;
class NpcRegistry;

class NpcDebugView : public Behaviour {
public:
    Handle<NpcRegistry> registry;  ///< unset: the one on this object

    void onUpdate() override;

    static void bind(TypeBuilder<NpcDebugView>& t);

private:
    static void draw(const AI& ai);
};

}  // namespace o17
