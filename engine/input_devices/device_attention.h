// SPDX-License-Identifier: MIT
// Which device the player is using now, and what follows from it on a desktop: the mouse looks
// (captured) while the game screen is up with nothing over it, and the touch controls show only
// while touch is the device in use (or before any input on a machine with a touchscreen), fading
// in and out instead of popping.
#pragma once

namespace o17 {

enum class InputDevice { KeyboardMouse, Controller, Touch };

class DeviceAttention {
public:
    /// Starts afresh: the device assumed before any input (touch on a touchscreen machine).
    void reset(InputDevice assumed);
    /// The player pressed, moved or touched something on `device`.
    void used(InputDevice device) { last_ = device; }
    InputDevice last() const { return last_; }

    /// The player let go of the mouse look while playing (Escape, M): the pointer stays free until a
    /// click into the view or until play resumes after a panel.
    void releaseLook() { released_ = true; }
    /// A click into the view: the mouse looks again.
    void takeLook() { released_ = false; }
    /// Once a frame: `playing` is true while the game screen shows with no panel, ad or settings
    /// window over it. True when the mouse should be captured now.
    bool wantsCapture(bool playing);

    /// Once a frame, `dt` real seconds: the touch controls fade towards shown or hidden.
    void fade(float dt);
    /// 0 (hidden) .. 1 (shown): the touch controls' share of their drawn opacity.
    float touchVisibility() const { return touchVisibility_; }
    bool touchInUse() const { return last_ == InputDevice::Touch; }

private:
    InputDevice last_ = InputDevice::Touch;
    bool released_ = false;
    bool wasPlaying_ = false;
    float touchVisibility_ = 1.0f;
};

}  // namespace o17
