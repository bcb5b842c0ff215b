// SPDX-License-Identifier: MIT
// Implements the UI layout's place in the frame, headless and in the window alike.
#include "engine/ui_layout/ui_layout_system.h"

#include "engine/core/subsystem.h"
#include "engine/settings/key_bindings.h"
#include "engine/settings/player_options.h"
#include "engine/ui_layout/screen_overlaps.h"
#include "engine/ui_layout/ui_layout.h"
#include "platform/frame_timing.h"
#include "platform/input.h"
#include "platform/input_names.h"

namespace o17 {
namespace {

class UiLayoutSystem : public Subsystem {
public:
    void present() override {
        TimedSection timed(FrameFigure::UiLayout);
        layout();
        if (Input::getButtonDown(InputNames::kCancel)) UiLayout::get().pressCancelKey();
    }
    void sceneLoaded(const std::string&) override {
        PlayerOptions::reload();
        KeyBindings::get().reload();
        layout();
    }

    static void layout() {
        const PlayerOptions& o = PlayerOptions::current();
        UiLayout::get().update(o.hudScale, o.touchScale);
    }
};

}  // namespace

void installUiLayout() {
    static UiLayoutSystem system;
    static bool installed = false;
    if (installed) return;
    installed = true;
    addSubsystem(&system);
    // Markers of the GUI pass ask where they may stand: against the layout of this screen size,
    // laid out first when the screen or the UI changed since the last frame's layout.
    Screen::setClearTest([](const GuiRect& rect) {
        UiLayoutSystem::layout();
        return clearOfLayout(rect);
    });
}

}  // namespace o17
