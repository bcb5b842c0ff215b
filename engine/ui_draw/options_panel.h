// The players' settings, drawn inside the settings panels of the menu and of the game screen:
// look sensitivity (touch, mouse, controller, each with a scoped one), invert look, field of
// view, volumes, HUD and touch-control size and opacity, display mode, vsync and frame cap, key
// rebinding. Every change is stored at once; progress is never touched. The settings open in a
// large window over the screen with `Open` (a button of the panel calls it) and close with `Close`
// or the window's own close button.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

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
    /// One tab of the tab bar: its label, and true when it is the one shown.
    bool tab(const char* label);

    std::string rebinding_;  ///< the action waiting for a key, "" when none
    std::string shownTab_;
    std::vector<std::pair<std::string, Vec2>> tabPlaces_;
    bool justOpened_ = false;
};

}  // namespace o17
