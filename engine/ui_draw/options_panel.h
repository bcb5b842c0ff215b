// SPDX-License-Identifier: MIT
// The players' settings, drawn inside the settings panels of the menu and of the game screen:
// look sensitivity (touch, mouse, controller, each with a scoped one), invert look, field of
// view, volumes (a master one over music, effects and voice), HUD and touch-control size and
// opacity, the simulated ads, display mode (the display and resolution in fullscreen), vsync,
// frame cap, brightness, graphics, key rebinding and the controller's bindings and dead zone. Every change is stored at once; progress is never touched. The settings open in a
// large window over the screen with `Open` (a button of the panel calls it) and close with `Close`
// or the window's own close button.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include "engine/settings/key_bindings.h"
#include "platform/math.h"

#include <string>
#include <utility>
#include <vector>

namespace o17 {

struct PlayerOptions;

class OptionsPanel : public Component {
public:
    /// The window is open.
    bool expanded = false;

    void Open();
    void Close();

    /// Every option back to its default (key bindings included).
    void ResetOptions();
    /// Only the key bindings back to their defaults.
    void ResetKeys();

    /// Draws the window when open; the window calls it while the panel's object is shown.
    void draw();

    /// The tab the window showed last ("" while closed) and where each tab's label was drawn, in
    /// screen pixels from the top left (ImGui's own units): what a test clicks.
    const std::string& shownTab() const { return shownTab_; }
    const std::vector<std::pair<std::string, Vec2>>& tabPlaces() const { return tabPlaces_; }

    static void bind(TypeBuilder<OptionsPanel>& t);

private:
    void drawLook();
    void drawView();
    void drawSound();
    void drawScreen();
    /// The graphics preset, and each setting when it is the custom one; true when one changed.
    bool drawGraphics(PlayerOptions& o);
    void drawKeys();
    void drawController();
    /// The display and the resolution of the fullscreen; true when one changed.
    bool drawDisplayMode(PlayerOptions& o);
    /// The rebinding table of the keys or of the controller's buttons.
    void drawBindings(BindingDevice device);
    /// Binds what the devices heard for the action waiting for it.
    void takeHeardBinding();
    /// One tab of the tab bar: its label, and true when it is the one shown.
    bool tab(const char* label);
    void endTab();

    std::string rebinding_;  ///< the action waiting for a key or button, "" when none
    BindingDevice rebindingDevice_ = BindingDevice::Keys;
    std::string shownTab_;
    std::vector<std::pair<std::string, Vec2>> tabPlaces_;
    bool justOpened_ = false;
};

}  // namespace o17
