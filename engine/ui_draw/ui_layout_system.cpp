/*
 * Lays out the UI at each present(), timed, and again when a scene loads, using the player's HUD
 * and touch scales.
 */
#include "engine/ui_draw/ui_layout_system.h"

#include "engine/core/subsystem.h"
#include "engine/input_devices/key_bindings.h"
#include "engine/ui_draw/ui_layout.h"
#include "engine/window/player_options.h"
#include "platform/frame_timing.h"

namespace o17 {
namespace {

class UiLayoutSystem : public Subsystem {
public:
    void present() override {
        TimedSection timed(FrameFigure::UiLayout);
        layout();
    }
    void sceneLoaded(const std::string&) override {
        // Reloading comes first because layout() reads its scales from these options.
        PlayerOptions::reload();
        KeyBindings::get().reload();
        layout();
    }

private:
    static void layout() {
        const PlayerOptions& o = PlayerOptions::current();
        UiLayout::get().update(o.hudScale, o.touchScale);
    }
};

}  // namespace

void installUiLayout() {
    // Static, so the pointer handed to addSubsystem() stays valid; repeat calls add nothing.
    static UiLayoutSystem system;
    static bool installed = false;
    if (installed) return;
    installed = true;
    addSubsystem(&system);
}

}  // namespace o17
