// SPDX-License-Identifier: MIT
// The NPC debug view: paths, sight rays and states.
#include "npc/npc_debug_view.h"

#include "npc/ai.h"
#include "platform/debug_draw.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/navigation.h"

namespace o17 {
namespace {

// Marks NPCs on screen every frame with crosses at their place and eye, their path, a sight line
// and a label. onUpdate flips the shared DebugDraw switch on a button press, finds the registry,
// and passes to draw() the enabled AIs that either the switch or their own flag lets through. The
// view keeps no marks between frames, so what is drawn follows the AI's current fields.
const Vec4 kPathColor{0.3f, 0.7f, 1.0f, 1.0f};
const Vec4 kSeenColor{0.2f, 1.0f, 0.3f, 1.0f};
const Vec4 kBlockedColor{1.0f, 0.25f, 0.2f, 1.0f};
const Vec4 kMarkColor{1.0f, 1.0f, 1.0f, 0.8f};
/// Label colours by faction: with the player, against him, against everybody.
const Vec4 kFactionColors[] = {{0.4f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.3f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f}};
constexpr float kLabelHeight = 2.1f;

}  // namespace

void NpcDebugView::onUpdate() {
    if (Input::getButtonDown(InputNames::kDebugNpcs)) DebugDraw::setEnabled(!DebugDraw::enabled());
    NpcRegistry* r = registry ? registry.get() : getComponent<NpcRegistry>();
    if (!r) return;
    bool all = DebugDraw::active();
    for (const Handle<NpcBrain>& npc : r->Npcs)
        if (const auto* ai = dynamic_cast<const AI*>(npc.get()); ai && ai->isActiveAndEnabled() && (all || ai->drawDebugGizmos))
            draw(*ai);
}

void NpcDebugView::draw(const AI& ai) {
    Vec3 at = ai.transform().position();
    Vec3 eye = at + ai.upVec * ai.eyeHeight;
    DebugDraw::cross(at, 0.3f, kMarkColor);
    DebugDraw::cross(eye, 0.2f, kMarkColor);
    if (const NavMeshAgent* agent = ai.agent.get()) {
        // The first segment starts at the NPC itself and each later one at the corner before it;
        // an empty path draws nothing.
        Vec3 from = at;
        for (const Vec3& corner : agent->pathCorners()) {
            DebugDraw::line(from, corner, kPathColor);
            from = corner;
        }
    }
    if (ai.target) DebugDraw::line(eye, ai.targetPos, ai.targetVisible ? kSeenColor : kBlockedColor);
    int faction = ai.factionNum;
    // Factions 1 to 3 map to table entries 0 to 2. Any other number, such as 0 or 4, takes the
    // mark colour instead of indexing outside the table.
    Vec4 color = faction >= 1 && faction <= 3 ? kFactionColors[faction - 1] : kMarkColor;
    DebugDraw::label(at + ai.upVec * kLabelHeight, std::string(ai.behaviourName()) + "  faction " + std::to_string(faction),
                     color);
}

void NpcDebugView::bind(TypeBuilder<NpcDebugView>& t) { t.field("registry", &NpcDebugView::registry); }

}  // namespace o17
