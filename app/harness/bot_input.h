// SPDX-License-Identifier: MIT
// Where the autoplay bot's hands go: by default straight into the virtual input, as a scenario's
// `input` commands do; a window test hands it a device of its own (keys and mouse, a controller,
// fingers) that turns the same intents into that device's events.
#pragma once

#include <string>

namespace o17 {
class Button;
}

namespace o17::app {

class BotInput {
public:
    virtual ~BotInput() = default;
    /// Holds or lets go of a virtual button.
    virtual void hold(const std::string& button, bool down) = 0;
    /// A virtual button down for one frame.
    virtual void tap(const std::string& button) = 0;
    /// A virtual axis at `value` from the next frame on, until set again.
    virtual void setAxis(const std::string& axis, float value) = 0;
    /// Presses a UI button as a player does; true when it was pressed at once.
    virtual bool press(Button& button) = 0;
    /// After the bot's frame: what it asked for goes out.
    virtual void endFrame() {}
};

/// The virtual input itself.
class DirectBotInput : public BotInput {
public:
    void hold(const std::string& button, bool down) override;
    void tap(const std::string& button) override;
    void setAxis(const std::string& axis, float value) override;
    bool press(Button& button) override;
};

}  // namespace o17::app
