// SPDX-License-Identifier: MIT
// Implements the pointer router: fingers and the mouse talking to the UI element they went down on.
#include "engine/input_devices/pointer_router.h"

#include "engine/ui_layout/ui_layout.h"
#include "platform/behaviour.h"
#include "platform/input_names.h"
#include "platform/touch_control.h"

#include <algorithm>
#include <vector>

namespace o17 {
namespace {

enum Hook { kDown, kDrag, kUp };

// Climbs to the nearest ancestor with a Button, so a press on a child of a button counts for the
// button.
GameObject* buttonOf(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent())
        if (o->getComponent<Button>()) return o;
    return nullptr;
}

// Accepts null, so callers can pass a target reference that no longer resolves.
TouchControl* controlOf(GameObject* go) { return go ? go->getComponent<TouchControl>() : nullptr; }

}  // namespace

void PointerRouter::deliver(GameObject* go, int id, Vec2 position, Vec2 delta, int hook) {
    if (!go || !go->alive()) return;
    PointerEvent e{position, delta, id};
    // Handles: a hook may destroy the object or its other behaviours.
    std::vector<Handle<Behaviour>> receivers;
    for (Behaviour* b : go->getComponents<Behaviour>()) receivers.emplace_back(b);
    for (Handle<Behaviour>& h : receivers) {
        Behaviour* b = h.get();
        // Checked just before each call, because an earlier receiver's hook may have destroyed or
        // disabled this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        if (hook == kDown)
            b->onPointerDown(e);
        else if (hook == kDrag)
            b->onDrag(e);
        else
            b->onPointerUp(e);
    }
}

void PointerRouter::pointerDown(int id, Vec2 position) {
    // A repeated down for the same id first finishes the old press, so the control it held is
    // released before the entry is overwritten.
    if (pointers_.count(id)) pointerUp(id, position);
    Pointer p;
    p.last = position;
    const UiElement* hit = UiLayout::get().hitTest(position);
    if (const TouchControl* control = hit ? controlOf(hit->object) : nullptr;
        control && controlShown_ && !controlShown_(*control))
        hit = nullptr;
    if (hit) {
        p.role = Role::Element;
        p.target = hit->object;
        p.button = buttonOf(hit->object);
    }
    // Stored even without a hit, since the default role is Look, and before the hooks run, so
    // isDown and isPressing already report this pointer inside them.
    pointers_[id] = p;
    if (!hit) return;
    if (TouchControl* control = controlOf(hit->object)) {
        control->held = true;
        if (control->joystick) moveStick(*control, *hit->object, position);
    }
    deliver(hit->object, id, position, {0, 0}, kDown);
}

void PointerRouter::pointerMove(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    Vec2 delta = position - p.last;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    if (p.role == Role::Look) {
        std::vector<Vec2> others;
        for (auto& [otherId, q] : pointers_)
            if (otherId != id && q.role == Role::Look) others.push_back(q.last);
        // Exactly two look pointers pinch; one alone, or three and more, turn the view. With the
        // other finger at (100, 100), a move from (200, 100) to (220, 100) widens the gap from 100
        // to 120 and adds 20.
        if (others.size() == 1) {
            pinch_ += glm::length(position - others[0]) - glm::length(p.last - others[0]);
        } else {
            look_ += delta;
        }
        p.last = position;
        return;
    }
    // Updated before the hooks run: p refers into the map, and a hook that leads to cancelAll
    // would erase it, so p is not touched after deliver.
    p.last = position;
    GameObject* go = p.target.get();
    if (TouchControl* control = controlOf(go)) {
        if (control->joystick) moveStick(*control, *go, position);
        // The same drag also turns the view, so a finger can keep a control held and look around
        // with it.
        if (control->lookWhileHeld) look_ += delta;
    }
    deliver(go, id, position, delta, kDrag);
}

void PointerRouter::pointerUp(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased first, so the hooks and the click below see this pointer as already up and
    // may change the map freely.
    Pointer p = it->second;
    pointers_.erase(it);
    if (p.role == Role::Look) return;
    GameObject* go = p.target.get();
    // A tap shorter than a frame still reaches the game: its button is down for one frame.
    if (TouchControl* control = controlOf(go); control && !p.fed && !control->joystick && !control->button.empty())
        taps_.push_back(control->button);
    // Released before onPointerUp, so the hooks find the control no longer held and its stick
    // centred.
    releaseControl(go);
    deliver(go, id, position, position - p.last, kUp);
    // A click needs the pointer to come up over the button it went down on.
    GameObject* button = p.button.get();
    if (!button) return;
    const UiElement* hit = UiLayout::get().hitTest(position);
    // Compares the owning buttons, not the elements hit, so sliding from one child of a button to
    // another still clicks.
    if (hit && buttonOf(hit->object) == button) button->getComponent<Button>()->press();
}

// Sends no onPointerUp either. A finger still on the screen is forgotten, and its later moves and
// release are ignored because its id is gone.
void PointerRouter::cancelAll() {
    for (auto& [id, p] : pointers_) releaseControl(p.target.get());
    pointers_.clear();
    taps_.clear();
    look_ = {0, 0};
    pinch_ = 0.0f;
}

void PointerRouter::releaseControl(GameObject* go) {
    if (TouchControl* control = controlOf(go)) {
        control->held = false;
        control->stick = {0, 0};
    }
}

void PointerRouter::moveStick(TouchControl& control, GameObject& go, Vec2 position) {
    const UiElement* e = UiLayout::get().find(&go);
    if (!e) return;
    // Half the shorter side, and at least one pixel so the division is never by zero. On a 200 by
    // 160 element the radius is 80: a finger 40 right of the centre gives (0.5, 0), one 120 right
    // gives 1.5, cut back to (1, 0) with the direction kept.
    float radius = std::max(1.0f, std::min(e->screen.w, e->screen.h) * 0.5f);
    Vec2 offset = (position - e->screen.center()) / radius;
    float len = glm::length(offset);
    control.stick = len > 1.0f ? offset / len : offset;
}

void PointerRouter::feed(InputMixer& mixer, Vec2 lookPerPixel, float scrollPerPixel) {
    for (auto& [id, p] : pointers_) {
        if (p.role != Role::Element) continue;
        GameObject* go = p.target.get();
        TouchControl* control = controlOf(go);
        if (!control || !control->held) continue;
        // The pointer stays in the map, but with held now false later feeds skip it, even if the
        // panel comes back, until a new pointer goes down on the control.
        if (!go->activeInHierarchy()) {
            releaseControl(go);  // its panel closed under the finger
            continue;
        }
        if (control->joystick) {
            mixer.addAxis(control->horizontalAxis, control->stick.x);
            mixer.addAxis(control->verticalAxis, control->stick.y);
        } else if (!control->button.empty()) {
            mixer.hold(control->button);
        }
        // Tells pointerUp that the mixer has seen this press. A down and up between two feeds
        // leaves it false, and pointerUp queues a tap instead.
        p.fed = true;
    }
    for (const std::string& button : taps_) mixer.tap(button);
    taps_.clear();
    // The sign of y is kept, as positions grow upwards here, unlike the mouse counts in
    // KeyboardMouse::feed.
    if (look_.x != 0.0f || look_.y != 0.0f) {
        mixer.addAxis(InputNames::kLookX, look_.x * lookPerPixel.x);
        mixer.addAxis(InputNames::kLookY, look_.y * lookPerPixel.y);
    }
    if (pinch_ != 0.0f) mixer.addAxis(InputNames::kScroll, pinch_ * scrollPerPixel);
    // Moves add up between feeds, so both sums restart here or the same drag would be counted
    // again next frame.
    look_ = {0, 0};
    pinch_ = 0.0f;
}

bool PointerRouter::looking() const {
    for (auto& [id, p] : pointers_)
        if (p.role == Role::Look) return true;
    return false;
}

// Matches the element as well as its button, and stays true while the pointer has slid off, until
// it goes up.
bool PointerRouter::isPressing(const GameObject* go) const {
    for (auto& [id, p] : pointers_)
        if (p.button.get() == go || p.target.get() == go) return true;
    return false;
}

}  // namespace o17
