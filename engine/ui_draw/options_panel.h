// The players' settings, drawn inside the settings panels of the menu and of the game screen:
// look sensitivity (touch, mouse, controller, each with a scoped one), invert look, field of
// view, volumes, HUD and touch-control size and opacity, display mode, vsync and frame cap, key
// rebinding. Every change is stored at once; progress is never touched. The settings open in a
// large window over the screen with `Open` (a button of the panel calls it) and close with `Close`
// or the window's own close button.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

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

    static void bind(TypeBuilder<OptionsPanel>& t);

private:
    void drawLook();
    void drawView();
    void drawSound();
    void drawScreen();
    /// The graphics preset, and each setting when it is the custom one; true when one changed.
    bool drawGraphics(PlayerOptions& o);
    void drawKeys();
    std::string rebinding_;  ///< the action waiting for a key, "" when none
    bool justOpened_ = false;
};

}  // namespace o17
