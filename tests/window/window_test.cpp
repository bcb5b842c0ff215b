// SPDX-License-Identifier: MIT
// The real window, off screen: every scene of the build draws a picture, the 3D view draws the
// level's soldiers, a click through SDL reaches a button's operation, a finger drag moves a touch
// control and a layout widget, and the game pauses while the window is in the background or a video
// covers it. These
// tests skip when no display can be opened; scripts/test gives them one.
#include "engine/config/string_tables.h"
#include "engine/core/debug_draw.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui_draw/options_panel.h"
#include "engine/window/game_window.h"
#include "npc/battle_setup.h"
#include "platform/ads_service.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/time.h"
#include "tests/window/window_test_support.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

// The sanitizer build checks for leaks at exit. The GL driver and the session bus library keep a
// few blocks of their own for the life of the process. The driver stays loaded (closing the window
// would unload it, and its blocks could no longer be told from ours); the bus library is excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace o17::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void keepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class WindowTest : public WindowUiTest {
protected:
    static void SetUpTestSuite() {
        window_ = std::make_unique<GameWindow>();
        if (!window_->open(1280, 720, false, true, skipReason_)) window_.reset();
        if (window_) keepLibrariesLoaded();
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display: " << skipReason_;
        WindowUiTest::SetUp();
        savedScenes_ = scenesDir();
        window_->pumpEvents();  // events left over from the last test
        Screen::setSize(1280, 720);
    }
    void TearDown() override {
        if (!window_) return;
        setScenesDir(savedScenes_);
        WindowUiTest::TearDown();
    }

    /// Frames as the window runs them: devices, the frame, then the picture.
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            window_->pumpEvents();
            InputDevices::get().update(kFrame);
            World::get().frame(kFrame);
            window_->renderFrame();
        }
    }
    static std::vector<uint8_t> picture() {
        int w = 0, h = 0;
        return window_->readPixels(w, h);
    }
    /// RGB at screen pixel (x, y), origin bottom left.
    static std::array<int, 3> pixelAt(const std::vector<uint8_t>& rgb, int x, int y) {
        size_t i = (static_cast<size_t>(719 - y) * 1280 + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    /// Share of the picture taken by its most common colour (in steps of 8 per channel).
    static double commonestColourShare(const std::vector<uint8_t>& rgb) {
        std::map<int, int> counts;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            ++counts[(rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | rgb[i + 2] >> 3];
        int most = 0;
        for (auto& [c, n] : counts) most = std::max(most, n);
        return static_cast<double>(most) / static_cast<double>(rgb.size() / 3);
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    /// A key going down or up (`type`) in the window.
    static void pushKey(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window_->windowId();
        e.key.keysym.scancode = code;
        push(e);
    }
    /// A mouse button event at screen pixel (x, y), origin bottom left.
    static void mouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window_->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = 720 - y;
        push(e);
    }
    /// The pointer moved to window point (x, y), origin top left.
    static void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_->windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x / 1280.0f;
        e.tfinger.y = 1.0f - y / 720.0f;
        push(e);
    }
    static void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_->windowId();
        e.window.event = id;
        push(e);
    }

    static std::unique_ptr<GameWindow> window_;
    static std::string skipReason_;
    std::string savedScenes_;
};

std::unique_ptr<GameWindow> WindowTest::window_;
std::string WindowTest::skipReason_;

TEST_F(WindowTest, EverySceneOfTheBuildDrawsAPictureAndAScreenshotOfIt) {
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    std::string error;
    std::vector<std::string> scenes = buildSceneList(error);
    ASSERT_EQ(scenes.size(), 5u) << error;
    for (const std::string& scene : scenes) {
        ASSERT_TRUE(World::get().loadSceneNow(scene, error)) << scene << ": " << error;
        run(3);
        EXPECT_LT(commonestColourShare(picture()), 0.9) << scene << " looks blank";
    }
    std::string file = (std::filesystem::temp_directory_path() / "o17_window_test.png").string();
    ASSERT_TRUE(window_->writeScreenshot(file));
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_F(WindowTest, TheMainMenuInSpanishHasAGlyphForEveryCharacterItShows) {
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    Strings::setLanguage("es");
    std::string error;
    ASSERT_TRUE(World::get().loadSceneNow("MainMenu", error)) << error;
    run(3);
    int translated = 0;
    for (Component* c : World::get().componentsOf(typeOf(typeid(Text)))) {
        const std::string& english = static_cast<Text*>(c)->text;
        const std::string& shown = Strings::shown(english);
        translated += shown != english;
        EXPECT_TRUE(window_->missingGlyphs(shown).empty()) << "no glyph for a character of \"" << shown << "\"";
    }
    EXPECT_GT(translated, 40);
    EXPECT_EQ(Strings::shown("HELP"), "AYUDA");
    Strings::setLanguage("en");
}

TEST_F(WindowTest, TheMainCameraSeesTheSoldiersLitAndShadowed) {
    setScenesDir(std::string(O17_TEST_DATA) + "/window/scenes");
    std::string error;
    ASSERT_TRUE(World::get().loadSceneNow("Field30", error)) << error;
    run(2);
    EXPECT_GT(window_->renderer().drawnObjects(), 30 * 5);
    std::vector<uint8_t> withSoldiers = picture();
    for (GameObject* root : World::get().roots())
        if (root->name.rfind("Soldier", 0) == 0) root->setActive(false);
    run(1);
    std::vector<uint8_t> without = picture();
    size_t differing = 0;
    for (size_t i = 0; i < without.size(); i += 3)
        differing += withSoldiers[i] != without[i] || withSoldiers[i + 1] != without[i + 1];
    EXPECT_GT(differing, without.size() / 3 / 50) << "the soldiers (and their shadows) change under 2% of the view";
}

// While one soldier walks, the still casters' shadows come from a kept map and only the walker is
// drawn over a copy of it: the picture must be the one a whole redraw of the shadow map gives.
TEST_F(WindowTest, AWalkingSoldiersShadowOverTheKeptStillShadowsIsTheWholeMapsPicture) {
    setScenesDir(std::string(O17_TEST_DATA) + "/window/scenes");
    std::string error;
    ASSERT_TRUE(World::get().loadSceneNow("Field30", error)) << error;
    PlayerOptions::setSessionQuality(GraphicsQuality::High);
    run(4);
    std::vector<uint8_t> before = picture();
    GameObject* walker = nullptr;
    for (GameObject* root : World::get().roots())
        if (!walker && root->name.rfind("Soldier", 0) == 0) walker = root;
    ASSERT_NE(walker, nullptr);
    for (int step = 0; step < 6; ++step) {
        walker->transform().setPosition(walker->transform().position() + Vec3(0.5f, 0, 0.3f));
        run(1);
    }
    run(2);  // the map is redrawn every other frame: now it has the walker where it stopped
    std::vector<uint8_t> kept = picture();
    PlayerOptions& o = PlayerOptions::current();
    o.quality = static_cast<int>(GraphicsQuality::Custom);
    o.custom = graphicsPreset(GraphicsQuality::High);
    o.custom.shadows = false;
    PlayerOptions::setSessionQuality(std::nullopt);
    run(1);
    o.custom.shadows = true;
    run(1);  // shadows back on: the whole map drawn afresh
    std::vector<uint8_t> whole = picture();
    PlayerOptions::reload();
    size_t moved = 0, wrong = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        moved += before[i] != whole[i];
        wrong += kept[i] != whole[i];
    }
    EXPECT_GT(moved, 100u) << "the walker did not change the picture";
    EXPECT_EQ(wrong, 0u) << "the kept map with the walker over it differs from a whole redraw";
}

// Through the scope only the square round the lens is drawn, and inside it the corners outside
// the lens are left alone (the scope's mask covers them): they keep what was there before.
TEST_F(WindowTest, TheScopesViewIsDrawnInsideTheLensAndNotInTheSquaresCorners) {
    setScenesDir(std::string(O17_TEST_DATA) + "/window/scenes");
    std::string error;
    ASSERT_TRUE(World::get().loadSceneNow("Field30", error)) << error;
    run(2);
    const Vec4 magenta{1, 0, 1, 1};
    const ScreenRect lens{340, 60, 600, 600};
    GlRenderer& renderer = window_->renderer();
    renderer.drawBackdrop(1280, 720, magenta, magenta);
    renderer.draw(1280, 720, &lens);
    std::vector<uint8_t> shown = picture();
    const std::array<int, 3> untouched{255, 0, 255};
    struct Spot {
        const char* what;
        int x, y;
        bool drawn;
    };
    for (const Spot& s : {Spot{"the lens's centre", 640, 360, true}, Spot{"just inside its edge", 640, 65, true},
                          Spot{"a corner of the square", 345, 65, false}, Spot{"another corner", 935, 655, false},
                          Spot{"outside the square", 200, 360, false}})
        EXPECT_EQ(pixelAt(shown, s.x, s.y) != untouched, s.drawn) << s.what;
}

TEST_F(WindowTest, AVeilOverABackdropDarkensWhatIsUnderItAndNotWhatIsOverIt) {
    GameObject* c = canvas();
    auto image = [&](const char* name, const char* sprite, Vec2 position, Vec2 size, Vec4 color) {
        GameObject* go = size.x > 0 ? ui(name, c, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)
                                    : ui(name, c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* img = go->addComponent<Image>();
        img->sprite = sprite;
        img->color = color;
    };
    image("Backdrop", "", {0, 0}, {0, 0}, {0.8f, 0.4f, 0.2f, 1});
    image("Under", "", {-300, 0}, {200, 100}, {0.2f, 0.6f, 1, 1});
    image("Veil", "dim", {0, 0}, {0, 0}, {1, 1, 1, 1});  // black at 60 %
    image("Over", "", {300, 0}, {200, 100}, {0, 1, 0, 1});
    run(1);
    std::vector<uint8_t> rgb = picture();
    auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 2) return false;
        return true;
    };
    EXPECT_TRUE(near(pixelAt(rgb, 640, 600), {82, 41, 20})) << "the backdrop under the veil";
    EXPECT_TRUE(near(pixelAt(rgb, 340, 360), {20, 61, 102})) << "the image under the veil";
    EXPECT_TRUE(near(pixelAt(rgb, 940, 360), {0, 255, 0})) << "the image over the veil";
}

TEST_F(WindowTest, AModelsPictureShowsItsMeshesInTheRectAndTheBackdropAroundThem) {
    GameObject* c = canvas();
    auto* backdrop = ui("Backdrop", c, {0, 0}, {1, 1}, {0, 0}, {0, 0})->addComponent<Image>();
    backdrop->sprite = "";
    backdrop->color = {0, 0, 1, 1};
    GameObject* shown = ui("Picture", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // The model is kept inactive, out of the 3D view; a part switched off under it is not drawn.
    GameObject* model = createObject("Model");
    model->setActive(false);
    auto part = [&](const char* name, Vec3 at, Vec3 size) {
        GameObject* go = createObject(name);
        go->transform().setParent(&model->transform(), false);
        go->transform().setLocalPosition(at);
        auto* mesh = go->addComponent<MeshRenderer>();
        mesh->size = size;
        mesh->color = {1, 0, 0, 1};
        return go;
    };
    part("Body", {0, 0, 0}, {0.2f, 0.5f, 2.0f});
    part("Off", {0, 1.0f, 0}, {0.2f, 0.5f, 2.0f})->setActive(false);
    shown->addComponent<ModelPicture>()->model = ObjectRef(model);
    run(1);
    std::vector<uint8_t> rgb = picture();
    std::array<int, 3> middle = pixelAt(rgb, 640, 360), above = pixelAt(rgb, 640, 440);
    EXPECT_GT(middle[0], 100) << "the body, red, fills the rect's middle";
    EXPECT_LT(middle[2], 60);
    EXPECT_LT(above[0], 30) << "around the body the backdrop shows, not a part switched off";
    EXPECT_GT(above[2], 200);
}

TEST_F(WindowTest, AMouseClickThroughTheWindowReachesTheButtonsOperation) {
    GameObject* c = canvas();
    auto* counter = createObject("Counter")->addComponent<PointerProbe>();
    button("Play", c, {200, -100}, counter);  // centred at (840, 260)
    run(1);
    mouseButton(true, 840, 260);
    mouseButton(false, 842, 262);
    run(1);
    EXPECT_EQ(counter->clicks, 1);
    finger(SDL_FINGERDOWN, 840, 260);
    finger(SDL_FINGERUP, 840, 260);
    run(1);
    EXPECT_EQ(counter->clicks, 2);
}

// The settings window takes a click on each of its tabs, one after another, also when the pointer
// arrives from the tab before and the button goes down and up, all between two frames (as a quick
// click does: the tabs take a click only on what they hovered the frame before).
TEST_F(WindowTest, TheSettingsWindowSwitchesTabsAtEveryClick) {
    GameObject* c = canvas();
    auto* panel = ui("Options", c, {0, 0}, {1, 1}, {0, 0}, {0, 0})->addComponent<OptionsPanel>();
    panel->Open();
    run(3);
    std::vector<std::pair<std::string, Vec2>> tabs = panel->tabPlaces();
    ASSERT_EQ(tabs.size(), 6u);
    EXPECT_EQ(panel->shownTab(), "Look");
    for (int round = 0; round < 2; ++round)
        for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
            Vec2 at = it->second;
            mouseMotion(static_cast<int>(at.x), static_cast<int>(at.y));
            mouseButton(true, static_cast<int>(at.x), 720 - static_cast<int>(at.y));
            mouseButton(false, static_cast<int>(at.x), 720 - static_cast<int>(at.y));
            run(3);
            EXPECT_EQ(panel->shownTab(), it->first) << "round " << round;
        }
    panel->Close();
    run(1);
}

TEST_F(WindowTest, AFingerDragMovesTheStickAndALayoutWidgetWhereItIsDrawn) {
    GameObject* c = canvas();
    GameObject* stick = ui("Movement", c, {0, 0}, {0, 0}, {200, 200}, {160, 160});
    stick->addComponent<TouchControl>()->joystick = true;
    run(1);
    finger(SDL_FINGERDOWN, 200, 200);
    finger(SDL_FINGERMOTION, 260, 200);
    run(2);
    EXPECT_GT(stick->getComponent<TouchControl>()->stick.x, 0.7f);
    EXPECT_GT(Input::getAxis("Horizontal"), 0.7f);
    finger(SDL_FINGERUP, 260, 200);
    run(1);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);

    GameObject* widget = ui("FireWidget", c, {0, 0}, {0, 0}, {1000, 500}, {120, 120});
    widget->addComponent<Image>()->color = {1, 0, 0, 1};
    widget->addComponent<PointerProbe>();
    run(1);
    EXPECT_EQ(pixelAt(picture(), 1000, 500)[0], 255);
    finger(SDL_FINGERDOWN, 1000, 500);
    finger(SDL_FINGERMOTION, 700, 300);
    finger(SDL_FINGERUP, 700, 300);
    run(2);
    std::vector<uint8_t> after = picture();
    EXPECT_EQ(pixelAt(after, 700, 300), (std::array<int, 3>{255, 0, 0}));
    EXPECT_NE(pixelAt(after, 1000, 500), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(WindowTest, F3ShowsAndHidesTheFrameTimeOverlay) {
    auto topLeftSum = [](const std::vector<uint8_t>& rgb) {
        long sum = 0;
        for (int y = 680; y < 720; ++y)
            for (int x = 0; x < 200; ++x) sum += pixelAt(rgb, x, y)[0];
        return sum;
    };
    auto pressF3 = [] {
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_F3);
        pushKey(SDL_KEYUP, SDL_SCANCODE_F3);
    };
    run(2);
    long plain = topLeftSum(picture());
    pressF3();
    run(2);
    EXPECT_NE(topLeftSum(picture()), plain);
    pressF3();
    run(2);
    EXPECT_EQ(topLeftSum(picture()), plain);
}

// F4 (the "NPC debug view" binding) switches the view of every NPC's path, sight and label on and
// off in the window: lines and labels are collected only while it is on.
TEST_F(WindowTest, F4SwitchesTheNpcDebugView) {
    // Held for a frame, as a player's key press is.
    auto pressF4 = [] {
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4);
        run(1);
        pushKey(SDL_KEYUP, SDL_SCANCODE_F4);
    };
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    std::string error;
    ASSERT_TRUE(World::get().loadSceneNow("GamePlay", error)) << error;
    run(2);
    auto* battle = findObjectOfType<BattleSetup>();
    ASSERT_NE(battle, nullptr);
    battle->Drill("Facing");
    run(2);
    DebugDraw::clear();
    run(1);
    EXPECT_TRUE(DebugDraw::lines().empty());
    std::vector<uint8_t> plain = picture();
    pressF4();
    DebugDraw::clear();
    run(1);
    EXPECT_TRUE(DebugDraw::enabled());
    EXPECT_FALSE(DebugDraw::lines().empty());
    EXPECT_EQ(DebugDraw::labels().size(), 1u);  // the one sentry's
    EXPECT_NE(picture(), plain);
    pressF4();
    run(1);
    DebugDraw::clear();
    run(1);
    EXPECT_FALSE(DebugDraw::enabled());
    EXPECT_TRUE(DebugDraw::lines().empty());
}

TEST_F(WindowTest, TheGamePausesInTheBackgroundAndResumesAsItWas) {
    Time::setTimeScale(0.3f);
    Audio::setPaused(false);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    run(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Audio::paused());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    run(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    EXPECT_FALSE(Audio::paused());

    Audio::setPaused(true);  // the game had paused the sound itself (a level-complete panel)
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    run(1);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    run(1);
    EXPECT_TRUE(Audio::paused());
    Time::setTimeScale(1.0f);
    Audio::setPaused(false);
}

// A video over the window holds the world, as a phone suspends a game behind a full-screen ad: the
// rewarded revive sets the time scale back to 1 just before its video, and the level must not run
// (and the zombies kill the player) behind it. The time scale reads as the game set it.
TEST_F(WindowTest, AVideoOverTheWindowHoldsGameTimeAndTheKeysUntilItEnds) {
    AdsService::reset();
    AdsService::setReady("rewardedVideo", true);
    std::optional<AdContent> video = AdsService::placementContent("rewardedVideo");
    ASSERT_TRUE(AdsService::isShowableAdContent(video));
    Time::setTimeScale(1.0f);
    run(2);
    AdsService::show(*video);
    float before = Time::time();
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    run(30);
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
    AdsService::reset();  // the video is over
    run(2);
    EXPECT_GT(Time::time(), before);
    pushKey(SDL_KEYUP, SDL_SCANCODE_W);
    run(1);
}

}  // namespace
}  // namespace o17::test
