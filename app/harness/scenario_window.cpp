// SPDX-License-Identifier: MIT
// The scenario commands of the window: screenshots, pointers and the screen's layout.
#include "app/harness/scenario_window.h"

#include "app/harness/scenario.h"
#include "engine/core/subsystem.h"
#include "engine/core/world.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/player_options.h"
#include "engine/ui_layout/screen_overlaps.h"
#include "engine/ui_layout/ui_layout.h"
#include "engine/window/game_window.h"
#include "platform/hud.h"
#include "platform/ui.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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

/// Why `file` may not be written by a script, or "": it must stay in the folder the run started in
/// (relative, no "..", no link on the way) and may replace only a regular file.
std::string outsideRunFolder(const std::string& file) {
    namespace fs = std::filesystem;
    fs::path path(file);
    if (file.empty() || path.is_absolute()) return "an absolute path";
    fs::path walked;
    for (const fs::path& part : path) {
        if (part == "..") return "a path through ..";
        walked /= part;
        struct stat st {};
        if (lstat(walked.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) return "a path through the link " + walked.string();
        if (walked != path && !S_ISDIR(st.st_mode)) return "a path through " + walked.string() + ", which is not a folder";
        if (walked == path && !S_ISREG(st.st_mode)) return "not a regular file";
    }
    return "";
}

/// Writes the screenshot beside `file` under a name of our own, then puts it in `file`'s place.
bool writeInPlace(GameWindow& window, const std::string& file) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(file).parent_path();
    std::string temporary = ((folder.empty() ? fs::path(".") : folder) / ".screenshot-XXXXXX").string();
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    ::close(fd);
    bool ok = window.writeScreenshot(temporary) && std::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

/// Feeds what the pointers hold to the virtual input once a frame, as the window does.
class PointerFeed : public Subsystem {
public:
    void frameEnd() override { InputDevices::get().update(kFrameSeconds); }
};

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
    InputDevices::get().update(kFrameSeconds);
}

/// The screens the layout must fit: a wide phone (16:9), a tablet (4:3) and a tall phone (19.5:9).
struct ScreenShape {
    const char* name;
    int width, height;
};
constexpr ScreenShape kScreenShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"19.5:9", 1560, 720}};

void relayout() {
    const PlayerOptions& o = PlayerOptions::current();
    UiLayout::get().update(o.hudScale, o.touchScale);
}

/// `expect no-overlap`: one frame at each screen shape (so the GUI pass places its labels for it
/// too), then no two visible labels or controls may cross. Back to 1280x720 afterwards.
/// "915x412": a screen size of our own to check besides the three shapes; false when malformed.
bool parseScreenSize(const std::string& text, ScreenShape& shape) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
    if (w < 320 || h < 240 || w > 7680 || h > 4320) return false;
    shape = {text.c_str(), w, h};
    return true;
}

/// `expect no-overlap [WxH]`: one frame at each screen shape, and at WxH when given (a phone held
/// sideways, 915x412), so the GUI pass places its labels for it too; then no two visible labels or
/// controls may cross or leave the screen. Back to the size it had afterwards.
void noOverlapExpect(ScenarioContext& ctx, const std::vector<Token>& args) {
    std::vector<ScreenShape> shapes(std::begin(kScreenShapes), std::end(kScreenShapes));
    if (args.size() > 1) return ctx.error("usage: expect no-overlap [WIDTHxHEIGHT]");
    if (args.size() == 1) {
        ScreenShape extra{};
        if (!parseScreenSize(args[0].text, extra))
            return ctx.error("expected a screen size like 915x412 (320x240 to 7680x4320), got " + args[0].text);
        shapes = {extra};
    }
    int width = Screen::width(), height = Screen::height();
    std::string found;
    for (const ScreenShape& shape : shapes) {
        Screen::setSize(shape.width, shape.height);
        World::get().frame(kFrameSeconds);
        for (const std::string& pair : screenOverlaps(MapFrames::thisFrame())) found += std::string(found.empty() ? "" : "; ") + shape.name + ": " + pair;
    }
    Screen::setSize(width, height);
    relayout();
    ctx.expect(found.empty(), found);
}

/// `screenshot FILE [WxH]`: at WxH, the window takes that size and the game runs one frame at it
/// (so the GUI pass places its labels for it), then it is drawn; back to 1280x720 afterwards.
void screenshotCommand(ScenarioContext& ctx, const std::vector<Token>& args) {
    if (args.size() != 1 && args.size() != 2) return ctx.error("usage: screenshot FILE [WIDTHxHEIGHT]");
    if (std::string why = outsideRunFolder(args[0].text); !why.empty())
        return ctx.error("screenshot " + args[0].text + ": not written, " + why +
                         " (a screenshot goes inside the folder the run started in)");
    ScreenShape shape{"", 1280, 720};
    if (args.size() == 2 && !parseScreenSize(args[1].text, shape))
        return ctx.error("expected a screen size like 915x412 (320x240 to 7680x4320), got " + args[1].text);
    GameWindow* window = screenshotWindow();
    if (!window) return;
    if (args.size() == 2) {
        window->resize(shape.width, shape.height);
        World::get().frame(kFrameSeconds);
        relayout();
    }
    // Immediate-mode panels lay themselves out on the frame before the one they draw.
    window->renderFrame();
    window->renderFrame();
    if (!writeInPlace(*window, args[0].text)) ctx.error("cannot write " + args[0].text);
    if (args.size() == 2) {
        window->resize(1280, 720);
        relayout();
    }
}

}  // namespace

void registerWindowScenarioCommands() {
    addScenarioCommand("screenshot", screenshotCommand);
    addScenarioCommand("pointer", pointerCommand);
    addScenarioCommand("no-overlap", noOverlapExpect, true);
    addScenarioReset([] { InputDevices::get().releaseAll(); });
}

}  // namespace o17::app
