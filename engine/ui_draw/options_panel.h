// The players' settings, drawn inside the settings panels of the menu and of the game screen:
// look sensitivity (touch, mouse, controller, each with a scoped one), invert look, field of
// view, volumes, HUD and touch-control size and opacity, display mode, vsync and frame cap, key
// rebinding. Every change is stored at once; progress is never touched.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class OptionsPanel : public Component {
public:
    /// Every option back to its default (key bindings included).
    void ResetOptions();
    /// Only the key bindings back to their defaults.
    void ResetKeys();

    /// Draws the panel's widgets in the box (ImGui's space: top left, bottom right); the window
    /// calls it while the panel is shown.
    void draw(Vec2 min, Vec2 max);

    static void bind(TypeBuilder<OptionsPanel>& t);

private:
    void drawLook();
    void drawView();
    void drawSound();
    void drawScreen();
    void drawKeys();
    std::string rebinding_;  ///< the action waiting for a key, "" when none
};

}  // namespace o17
