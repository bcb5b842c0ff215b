// SPDX-License-Identifier: MIT
// Engine-internal: the frame latches the virtual input once, before the every-frame hooks.
#pragma once

#include <functional>
#include <string>

namespace o17 {
void inputBeginFrame();

/// One change of the virtual input as the frame took it.
struct InputCommand {
    enum class Kind { Press, Release, Tap, Axis };
    Kind kind;
    std::string name;
    float value = 0;
};
/// Told of every command a frame takes, in order (a recording of the run keeps them); empty: none.
void setInputObserver(std::function<void(const InputCommand&)> observer);
}
