// SPDX-License-Identifier: MIT
// Implements menu navigation without a pointer: a focus moved between buttons and pressed.
#include "engine/input_devices/menu_navigator.h"

#include "engine/ui_layout/ui_layout.h"
#include "platform/ui.h"

#include <cmath>
#include <limits>
#include <vector>

namespace o17 {
namespace {

bool focusable(const UiElement& e) {
    Button* b = e.object->alive() ? e.object->getComponent<Button>() : nullptr;
    return b && b->interactable && e.object->activeInHierarchy();
}

std::vector<const UiElement*> candidates() {
    std::vector<const UiElement*> out;
    for (const UiElement& e : UiLayout::get().elements())
        if (focusable(e)) out.push_back(&e);
    return out;
}

/// Distance along the direction, with sideways distance weighing twice as much.
float score(Vec2 from, Vec2 to, Vec2 direction) {
    // Going right, a button 100 ahead and 10 aside scores 120 and beats one 60 ahead and 40 aside,
    // at 140. One at most 1 unit ahead is ruled out.
    Vec2 d = to - from;
    float along = glm::dot(d, direction);
    if (along <= 1.0f) return std::numeric_limits<float>::infinity();
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    return along + 2.0f * across;
}

/// The button marked as the default choice (the frontmost, drawn last, when several show), else the
/// top left one: highest, then leftmost.
const UiElement* firstChoice(const std::vector<const UiElement*>& all) {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->object->getComponent<DefaultChoice>()) return *it;
    const UiElement* best = all.front();
    for (const UiElement* e : all) {
        Vec2 c = e->screen.center(), b = best->screen.center();
        if (c.y - c.x * 0.25f > b.y - b.x * 0.25f) best = e;
    }
    return best;
}

}  // namespace

GameObject* MenuNavigator::focused() const {
    GameObject* go = focus_.get();
    if (!go) return nullptr;
    const UiElement* e = UiLayout::get().find(go);
    return e && focusable(*e) ? go : nullptr;
}

void MenuNavigator::move(Vec2 direction) {
    std::vector<const UiElement*> all = candidates();
    if (all.empty()) return;
    GameObject* current = focused();
    if (!current) {
        focus_ = firstChoice(all)->object;
        return;
    }
    if (glm::length(direction) < 0.5f) return;
    Vec2 from = UiLayout::get().find(current)->screen.center();
    Vec2 dir = glm::normalize(direction);
    const UiElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const UiElement* e : all) {
        if (e->object == current) continue;
        float s = score(from, e->screen.center(), dir);
        if (s < bestScore) {
            bestScore = s;
            best = e;
        }
    }
    if (best) focus_ = best->object;
}

bool MenuNavigator::submit() {
    GameObject* go = focused();
    return go && go->getComponent<Button>()->press();
}

}  // namespace o17
