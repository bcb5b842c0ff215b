/*
 * Adds two commands to the scenario runner, one that writes a rendered frame to a file and one
 * that plays pointer events, and a reset that runs between them and later scenarios. Misuse is
 * reported through the scenario context. Screenshots share one window; pointer events go to the
 * router of the shared input devices, which are then updated with a fixed step of 1/60 s.
 */
#include "app/lib/scenario_window.h"

#include "app/lib/scenario.h"
#include "engine/core/subsystem.h"
#include "engine/input_devices/input_devices.h"
#include "engine/window/game_window.h"

#include <cstdio>
#include <memory>
#include <string>

namespace o17::app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

/// The window opens on the first screenshot and stays for the rest of the run.
GameWindow* screenshotWindow() {
    static std::unique_ptr<GameWindow> window;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed open is reported once and not tried again; later
        // calls return null.
        tried = true;
        auto w = std::make_unique<GameWindow>();
        std::string error;
        if (w->open(1280, 720, false, true, error))
            window = std::move(w);
        else
            std::fprintf(stderr, "screenshot: skipped, %s\n", error.c_str());
    }
    return window.get();
}

void screenshotCommand(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 1) return ctx.error("usage: screenshot FILE");
    GameWindow* window = screenshotWindow();
    // No window is not a scenario error: the command does nothing and the script goes on.
    if (!window) return;
    // Immediate-mode panels lay themselves out on the frame before the one they draw.
    window->renderFrame();
    window->renderFrame();
    if (!window->writeScreenshot(args[0].text)) ctx.error("cannot write " + args[0].text);
}

/// Feeds what the pointers hold to the virtual input once a frame, as the window does.
class PointerFeed : public Subsystem {
public:
    void frameEnd() override { InputDevices::get().update(kFrameSeconds); }
};

// The whole token must be a number: "12px" converts to 12 but uses 2 of 4 characters, so it is
// reported. Text that is no number or is out of range throws and ends in the same error, with 0
// returned.
float parseNumber(ScenarioContext& ctx, const Token& t) {
    try {
        size_t used = 0;
        float v = std::stof(t.text, &used);
        if (used == t.text.size()) return v;
    } catch (const std::exception&) {
    }
    ctx.error("expected a number, got " + t.text);
    return 0.0f;
}

void pointerCommand(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 3 && args.size() != 4) return ctx.error("usage: pointer down|move|up X Y [ID]");
    // Static because the subsystem is registered by address and has to outlive this call.
    static PointerFeed feed;
    addSubsystem(&feed);
    Vec2 p{parseNumber(ctx, args[1]), parseNumber(ctx, args[2])};
    int id = args.size() == 4 ? static_cast<int>(parseNumber(ctx, args[3])) : 0;
    PointerRouter& router = InputDevices::get().pointers();
    const std::string& what = args[0].text;
    if (what == "down")
        router.pointerDown(id, p);
    else if (what == "move")
        router.pointerMove(id, p);
    else if (what == "up")
        router.pointerUp(id, p);
    else
        return ctx.error("unknown pointer command " + what);
    // Updating here as well as at frame end gives a down and an up with no frame between them an
    // update each.
    InputDevices::get().update(kFrameSeconds);
}

}  // namespace

void registerWindowScenarioCommands() {
    addScenarioCommand("screenshot", screenshotCommand);
    addScenarioCommand("pointer", pointerCommand);
    // A script may end with a pointer still down; this keeps it from being held in the next one.
    addScenarioReset([] { InputDevices::get().releaseAll(); });
}

}  // namespace o17::app
