// SPDX-License-Identifier: MIT
// The keyboard and the mouse as the player's controller: bound keys hold buttons and push the
// movement axes, the number keys reach the game as "Alpha0".."Alpha9", the wheel scrolls and
// changes weapon, and a captured mouse turns the view. Keys arrive by name (SDL's key names:
// "W", "Space", "Left Shift", "7"; mouse buttons as "Mouse Left", "Mouse Right", "Mouse Middle").
#pragma once

#include "engine/input_devices/input_mixer.h"
#include "platform/math.h"

#include <set>
#include <string>

namespace o17 {

class KeyboardMouse {
public:
    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    /// Relative mouse movement in counts (pixels); counts as look only while captured.
    void mouseMotion(float dx, float dy);
    /// Wheel notches, positive away from the player.
    void wheel(float notches);
    /// Captured: the pointer is hidden and its movement turns the view; mouse buttons fire and aim.
    void setCaptured(bool on) { captured_ = on; }
    bool captured() const { return captured_; }
    /// Lets go of every key (focus lost).
    void releaseAll();

    /// Hands this frame's keys, look and wheel to the mixer. `lookPerCount` turns mouse counts
    /// into look units per axis (sensitivity and inversion included).
    void feed(InputMixer& mixer, Vec2 lookPerCount);

    bool held(const std::string& keyName) const { return held_.count(keyName) != 0; }

private:
    /// Held now, or pressed since the last feed (a tap shorter than a frame still counts once).
    bool down(const std::string& keyName) const { return held(keyName) || tapped_.count(keyName) != 0; }

    std::set<std::string> held_;
    std::set<std::string> tapped_;  ///< pressed since the last feed
    Vec2 motion_{0, 0};
    float wheel_ = 0.0f;
    bool captured_ = false;
};

}  // namespace o17
