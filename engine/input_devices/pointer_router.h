// SPDX-License-Identifier: MIT
// Fingers and the mouse on the screen: a pointer that goes down on a UI element talks to that
// element until it goes up (pointer-down, drag and pointer-up hooks of its behaviours, a button's
// click, a touch control's hold or stick); a pointer that goes down on the free part of the
// screen turns the view, and two of them pinch to zoom.
#pragma once

#include "engine/input_devices/input_mixer.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace o17 {

class TouchControl;

class PointerRouter {
public:
    /// Positions are screen pixels, origin bottom left. `id` tells fingers apart (0: the mouse).
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    /// Lets go of every pointer (focus lost, scene loaded): controls are released, no click.
    void cancelAll();
    /// Tells whether a touch control shows now; a pointer going down on a hidden one turns the
    /// view as on the free part of the screen. Unset: every control shows.
    void setControlShown(std::function<bool(const TouchControl&)> shown) { controlShown_ = std::move(shown); }

    /// Hands this frame's touch-control holds, stick axes, look and pinch to the mixer.
    /// `lookPerPixel` turns a drag in screen pixels into look units per axis, `scrollPerPixel` a pinch
    /// into the scroll axis.
    void feed(InputMixer& mixer, Vec2 lookPerPixel, float scrollPerPixel);

    /// The pointer is down on something (a UI element or the free part of the screen).
    bool isDown(int id) const { return pointers_.count(id) != 0; }
    /// True while a pointer turns the view from the free part of the screen.
    bool looking() const;
    /// The button a pointer is holding down now (drawn pressed), or null.
    bool isPressing(const GameObject* go) const;

private:
    enum class Role { Element, Look };
    struct Pointer {
        Role role = Role::Look;
        ObjectRef target;  ///< the element it went down on
        ObjectRef button;  ///< the button it may click on release
        Vec2 last{0, 0};
        bool fed = false;  ///< its touch control's hold has reached the mixer at least once
    };
    void deliver(GameObject* go, int id, Vec2 position, Vec2 delta, int hook);
    void moveStick(TouchControl& control, GameObject& go, Vec2 position);
    void releaseControl(GameObject* go);

    std::map<int, Pointer> pointers_;
    /// Buttons of touch controls pressed and let go before a feed: each is down for one frame.
    std::vector<std::string> taps_;
    Vec2 look_{0, 0};
    float pinch_ = 0.0f;
    std::function<bool(const TouchControl&)> controlShown_;
};

}  // namespace o17
