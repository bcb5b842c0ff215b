// SPDX-License-Identifier: MIT
// A game controller as the player's controller: sticks move and look, the triggers, face buttons,
// shoulders, stick clicks and d-pad do what the controller bindings say (fire and aim on the
// triggers by default, docs/controls.md), Start pauses. In menus the d-pad and the left stick
// move the focus between buttons, A presses, B and Start go back. Buttons arrive by name ("A",
// "B", "X", "Y", "Back", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
// "DpadUp", "DpadDown", "DpadLeft", "DpadRight").
#pragma once

#include "engine/input_devices/input_mixer.h"
#include "platform/math.h"

#include <set>
#include <string>

namespace o17 {

class Gamepad {
public:
    enum class Axis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
    static constexpr float kDefaultDeadZone = 0.2f;

    void buttonDown(const std::string& name);
    void buttonUp(const std::string& name);
    /// Sticks -1..1 (y grows downwards, as controllers report it); triggers 0..1.
    void setAxis(Axis axis, float value);
    void releaseAll();
    /// The share of a stick's travel that reads as rest (0..0.9).
    void setDeadZone(float share) { deadZone_ = share; }

    /// Hands this frame's buttons and sticks to the mixer. `lookPerSecond` is the look speed at
    /// full stick per axis (sensitivity and inversion included), `dt` the real frame time.
    void feed(InputMixer& mixer, Vec2 lookPerSecond, float dt);

    /// Menu navigation since the last call: a direction (one step per d-pad press or stick flick,
    /// zero when none) and whether A was pressed.
    struct Navigation {
        Vec2 direction{0, 0};  ///< screen space, y up
        bool submit = false;
        bool back = false;
    };
    Navigation takeNavigation();

    bool held(const std::string& name) const { return held_.count(name) != 0; }
    /// Whether the controller was used since the last call (shows the menu focus).
    bool takeUsed();

private:
    Vec2 deadZone(Vec2 stick) const;
    /// Held now, or pressed since the last feed (a press shorter than a frame still counts once);
    /// "RightTrigger" and "LeftTrigger" are down while pulled past half way.
    bool down(const std::string& name) const;

    std::set<std::string> held_;
    std::set<std::string> tapped_;
    float axes_[6] = {0, 0, 0, 0, 0, 0};
    Navigation pending_;
    bool stickFlicked_ = false;
    bool used_ = false;
    float deadZone_ = kDefaultDeadZone;
};

}  // namespace o17
