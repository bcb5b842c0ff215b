// SPDX-License-Identifier: MIT
// Gathers what every device (touch controls, keyboard and mouse, game controllers) asks of the
// virtual input in one frame, and hands it over once: a button is pressed when the first device
// holds it and released when the last lets go; axes are the sum of the devices' values.
#pragma once

#include <map>
#include <set>
#include <string>

namespace o17 {

class InputMixer {
public:
    /// Holds `button` for this frame.
    void hold(const std::string& button);
    /// Down for exactly one frame (a wheel notch).
    void tap(const std::string& button);
    /// Adds to `axis` for this frame.
    void addAxis(const std::string& axis, float value);
    /// Feeds the virtual input (Input::press/release/tap/setAxis) and starts a new frame. Movement
    /// axes are clamped to [-1, 1]; an axis no device set this frame goes back to 0.
    void commit();
    /// Lets go of everything at once (the window lost focus).
    void releaseAll();

    bool heldLastFrame(const std::string& button) const { return committed_.count(button) != 0; }

private:
    std::set<std::string> holding_, committed_, taps_;
    std::map<std::string, float> axes_, committedAxes_;
};

}  // namespace o17
