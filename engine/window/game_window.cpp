// SPDX-License-Identifier: MIT
// Implements the game's window: SDL2 and OpenGL, the renderer and UI drawer on it, its input devices.
#include "engine/window/game_window.h"

#include "engine/window/screenshot_folder.h"
#include "engine/core/debug_draw.h"
#include "engine/core/world.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/player_options.h"
#include "engine/ui_draw/ad_overlay.h"
#include "engine/ui_draw/ui_drawer.h"
#include "engine/window/window_icon.h"
#include "platform/audio.h"
#include "platform/frame_timing.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <SDL2/SDL.h>
#include "engine/gl/gl_api.h"
#include <malloc.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace o17 {
namespace {

constexpr float kReferenceDpi = 96.0f;
/// How long a notice (a screenshot taken) stays on screen, in real seconds.
constexpr double kNoticeSeconds = 4.0;

// The steady clock does not jump when the system time is set. Only differences between two
// readings mean anything.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// 144 DPI gives 1.5 and 72 is raised to 1. A display that cannot be found or reports no density
// also gives 1.
float displayDpiScale(SDL_Window* w) {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(w);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 1.0f;
    return std::clamp(ddpi / kReferenceDpi, 1.0f, 3.0f);
}

/// A software GL driver allocates and frees megabytes each frame for its binned scene; with the C
/// library's default thresholds those pages go back to the system and fault in again every frame,
/// which took a fifth of the game thread. Keep them.
void keepDriverMemory() {
#ifdef M_TRIM_THRESHOLD
    // The shift makes 256 MiB: less free memory than that at the top of the heap stays with the
    // process.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

}  // namespace

GameWindow::GameWindow() : drawer_(std::make_unique<UiDrawer>()) {
    InputDevices::get().setPointerOverlay(&AdOverlay::pointerDown);
}

GameWindow::~GameWindow() { close(); }

bool GameWindow::open(int width, int height, bool fullscreen, bool hidden, std::string& error) {
    keepDriverMemory();
    setWindowClass();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    gl::requestContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifdef __EMSCRIPTEN__
    // The canvas takes the page's size in CSS pixels: a phone's high pixel density would cost
    // several times the pixels (the render scale governor can lower the view further).
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Outpost 17", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return false;
    }
    setWindowIcon(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || gl::contextVersion() < gl::kRequiredVersion) {
        error = std::string("no OpenGL 3.3 core context: ") + (context_ ? "version too old" : SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!renderer_.init(error) || !pictures_.init(error) || !drawer_->init(window_, context_, displayDpiScale(window_))) {
        if (error.empty()) error = "cannot set up the UI drawing";
        close();
        return false;
    }
    drawer_->setPictureSource(
        [this](const ModelPicture& picture, int width, int height) { return pictures_.draw(picture, width, height); });
    appliedDisplay_ = {fullscreen, 0, 0, 0};
    appliedVsync_ = PlayerOptions::current().vsync;
    SDL_GL_SetSwapInterval(appliedVsync_ ? 1 : 0);
    updateScreenSize();
    DebugDraw::setPresenting(true);
    return true;
}

void GameWindow::close() {
    if (!window_) return;
    DebugDraw::setPresenting(false);
    removeSubsystem(this);  // when it was presenting the frames
    InputDevices::get().releaseAll();
    drawer_->shutdown();
    pictures_.release();
    renderer_.shutdown();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // also closes SDL's own helpers (the session bus)
}

std::u32string GameWindow::missingGlyphs(const std::string& utf8) const { return drawer_->missingGlyphs(utf8); }

uint32_t GameWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void GameWindow::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Lets SDL take in the window system's messages about the new size before it is read back.
    SDL_PumpEvents();
    updateScreenSize();
}

// The drawable size is in pixels, which on a high-DPI display can exceed the window's own size. An
// empty size is ignored and the last one stays.
void GameWindow::updateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) Screen::setSize(w, h);
}

bool GameWindow::pumpEvents() {
    SDL_Event e;
    InputDevices& devices = InputDevices::get();
    while (SDL_PollEvent(&e)) {
        drawer_->processEvent(e);
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) handleWindowEvent(e.window.event);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && handleWindowKey(SDL_GetScancodeName(e.key.keysym.scancode)))
            continue;
        devices.handleEvent(e, drawer_->wantsPointer(), drawer_->wantsKeys());
    }
    applyOptions();
    holdBehindAdvertisement();
    return !quit_;
}

void GameWindow::holdBehindAdvertisement() {
    bool covered = AdOverlay::visible();
    // Only the advertisement's own button takes the pointer (the devices hand it over first).
    if (covered) InputDevices::get().releaseAll();
    World::get().time.held = covered;
}

bool GameWindow::handleWindowKey(const std::string& key) {
    if (key == "F3") {
        overlay_ = !overlay_;
        return true;
    }
    if (key == "F12") {
        takeScreenshot();
        return true;
    }
    if (key == "F11") {
        PlayerOptions& o = PlayerOptions::current();
        o.fullscreen = !o.fullscreen;
        o.save();
        return true;
    }
    return false;
}

void GameWindow::takeScreenshot() {
    std::string error;
    std::string path = nextScreenshotPath(picturesFolder(), error);
    if (path.empty()) return noteScreenshot(false, path, error);
    screenshotPath_ = path;
    screenshotToldOnScreen_ = true;
}

void GameWindow::noteScreenshot(bool written, const std::string& path, const std::string& error) {
    notice_ = written ? "Screenshot saved to " + path : "Screenshot not saved: " + error;
    noticeUntil_ = Time::unscaledTime() + kNoticeSeconds;
}

void GameWindow::handleWindowEvent(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // also a page that goes to the background
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        default:
            return;
    }
    if (!focused_ || minimized_)
        enterBackground();
    else
        leaveBackground();
}

void GameWindow::enterBackground() {
    // Losing focus and being minimised can arrive as two events. The second would save the paused
    // values, 0 and true, as if they were the game's own.
    if (backgroundPaused_) return;
    backgroundPaused_ = true;
    savedTimeScale_ = Time::timeScale();
    savedAudioPaused_ = Audio::paused();
    Time::setTimeScale(0.0f);
    Audio::setPaused(true);
    // A key let go while another window has the focus might not be reported here and would stay
    // held.
    InputDevices::get().releaseAll();
}

void GameWindow::leaveBackground() {
    if (!backgroundPaused_) return;
    backgroundPaused_ = false;
    // The game may have changed them meanwhile (an ad ended); only undo what the pause did.
    if (Time::timeScale() == 0.0f) Time::setTimeScale(savedTimeScale_);
    // Sound that was already paused before the window went to the background stays paused.
    if (Audio::paused() && !savedAudioPaused_) Audio::setPaused(false);
}

void GameWindow::applyOptions() {
    const PlayerOptions& o = PlayerOptions::current();
    DisplayChoice display{o.fullscreen, o.display, o.fullscreenWidth, o.fullscreenHeight};
    if (display != appliedDisplay_) {
        appliedDisplay_ = display;
        applyDisplay(display);
    }
    if (o.brightness != appliedBrightness_) {
        appliedBrightness_ = o.brightness;
        // SDL puts the display's own gamma back while the window is in the background.
        if (SDL_SetWindowBrightness(window_, o.brightness) != 0)
            Debug::warning(std::string("brightness: the display takes no gamma ramp: ") + SDL_GetError());
    }
    // Measured runs (--stats, the bench) time the frame's work, not the wait for the display.
    bool vsync = o.vsync && !preciseTiming_;
    if (vsync != appliedVsync_) {
        appliedVsync_ = vsync;
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    }
}

void GameWindow::applyDisplay(const DisplayChoice& d) {
    if (!d.fullscreen) {
        SDL_SetWindowFullscreen(window_, 0);
        updateScreenSize();
        return;
    }
    int display = d.display < SDL_GetNumVideoDisplays() ? d.display : 0;
    // The window goes to the chosen display first; fullscreen takes the display it stands on.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_DisplayMode wanted{}, closest{};
    wanted.w = d.width;
    wanted.h = d.height;
    bool ownMode = d.width > 0 && d.height > 0 && SDL_GetClosestDisplayMode(display, &wanted, &closest);
    if (ownMode) SDL_SetWindowDisplayMode(window_, &closest);
    SDL_SetWindowFullscreen(window_, ownMode ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateScreenSize();
}

void GameWindow::renderFrame() {
    updateScreenSize();
    double start = nowMs();
    // The first start's probe must time the rasteriser's work too, which a software rasteriser
    // otherwise does inside the buffer swap (left out of a frame's work).
    bool precise = preciseTiming_ || overlay_ || probingQuality();
    Vec4 top, bottom;
    if (UiDrawer::backdrop(top, bottom))
        renderer_.drawBackdrop(Screen::width(), Screen::height(), top, bottom);
    else if (ScreenRect lens; UiDrawer::scopeLens(lens.x, lens.y, lens.width)) {
        lens.height = lens.width;
        renderer_.draw(Screen::width(), Screen::height(), &lens);
    } else
        renderer_.draw(Screen::width(), Screen::height());
    viewDrawn_ = renderer_.drawnObjects() > 0;
    if (precise) glFinish();
    double drawn = nowMs();
    renderer_.beginUi();
    drawer_->beginFrame();
    drawer_->drawDebug(renderer_.viewProjection(Screen::width(), Screen::height()));
    drawer_->drawScene();
    if (overlay_) drawer_->drawOverlay(overlayLines());
    // The notice is the window's, not the game's: never in a picture.
    if (!notice_.empty() && screenshotPath_.empty() && Time::unscaledTime() < noticeUntil_) drawer_->drawNotice(notice_);
    drawer_->render();
    pictures_.endFrame();
    renderer_.endFrame();
    if (precise) glFinish();
    lastDrawMs_ = drawn - start;
    lastUiMs_ = nowMs() - drawn;
}

std::vector<std::string> GameWindow::overlayLines() const {
    FrameTiming m = stats_.median();
    char total[64], split[96];
    std::snprintf(total, sizeof total, "%.2f ms  (%.0f fps)", m.totalMs, m.totalMs > 0 ? 1000.0 / m.totalMs : 0.0);
    std::snprintf(split, sizeof split, "simulation %.2f  draw %.2f  UI %.2f ms", m.simulationMs, m.drawMs, m.uiMs);
    std::string passes = "GPU";
    for (const auto& [name, ms] : renderer_.passTimes()) {
        char one[48];
        std::snprintf(one, sizeof one, "  %s %.2f", name.c_str(), ms);
        passes += one;
    }
    std::string drawn = std::to_string(renderer_.drawnObjects()) + " objects in " +
                        std::to_string(renderer_.drawCalls()) + " draw calls";
    return {total, split, passes + " ms", drawn, renderer_.description()};
}

void GameWindow::sceneLoaded(const std::string& name) {
    (void)name;
    governor_.sceneChanged();
    qualityProbe_.sceneChanged();
}

void GameWindow::present() {
    TimedSection timed(FrameFigure::Drawing);
    if (minimized_) {
        DebugDraw::clear();
        return;
    }
    renderFrame();
    DebugDraw::clear();
    if (!screenshotPath_.empty()) {
        bool written = writeScreenshot(screenshotPath_);
        if (screenshotToldOnScreen_) noteScreenshot(written, screenshotPath_, "cannot write the file");
        screenshotPath_.clear();
        screenshotToldOnScreen_ = false;
    }
    double beforeSwap = nowMs();
    SDL_GL_SwapWindow(window_);
    lastSwapMs_ = nowMs() - beforeSwap;
}

void GameWindow::noteFrame(double totalMs) {
    // Waiting for the display is not work: judge the frame without it.
    double workMs = totalMs - lastSwapMs_;
    // With a total of 16.7 ms, 10.2 of them in the swap, 6.5 ms are judged. The first choice of
    // quality is made whether or not the render scale adapts.
    chooseFirstQuality(workMs);
    if (!adaptiveScale_) return;
    float top = PlayerOptions::current().graphics().renderScale;
    renderer_.setRenderScale(governor_.onFrame(workMs, renderer_.renderScale(), top));
}

// A negative stored quality means that none is chosen yet. A quality set for the session also
// keeps the probe from running.
bool GameWindow::probingQuality() const {
    return PlayerOptions::current().quality < 0 && !PlayerOptions::sessionQuality() && !qualityProbe_.done();
}

void GameWindow::chooseFirstQuality(double workMs) {
    if (!probingQuality()) return;
    std::optional<GraphicsQuality> q = qualityProbe_.onFrame(workMs, viewDrawn_);
    // No result means the probe has not decided; the option stays as it is and the next frame is
    // fed in.
    if (!q) return;
    PlayerOptions& o = PlayerOptions::current();
    o.quality = static_cast<int>(*q);
    o.save();
    Debug::notice(std::string("graphics: ") + graphicsQualityName(*q) + " (first frames of a 3D view took " +
                  std::to_string(static_cast<int>(qualityProbe_.medianMs())) + " ms)");
}

std::vector<uint8_t> GameWindow::readPixels(int& width, int& height) {
    width = Screen::width();
    height = Screen::height();
    // Read as RGBA, the one format every GL (WebGL2 too) reads back; images want RGB.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; images want the top first.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t from = (static_cast<size_t>(y) * width + x) * 4;
            size_t to = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
            std::copy_n(rgba.begin() + static_cast<long>(from), 3, rgb.begin() + static_cast<long>(to));
        }
    return rgb;
}

bool GameWindow::writeScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = readPixels(w, h);
    // The last argument is the length of a row in bytes, matching the unpadded rows of
    // `readPixels`.
    if (!stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3)) {
        Debug::error("screenshot: cannot write " + path);
        return false;
    }
    std::fprintf(stderr, "outpost: screenshot %s\n", path.c_str());
    return true;
}

// `frameStartSeconds` must come from SDL's performance counter, as the current time does here. At
// a cap of 50 a frame that took 12 ms sleeps for the other 8; a cap of 0 means no limit in the
// foreground and 30 in the background.
void GameWindow::limitFrameRate(double frameStartSeconds) {
    int cap = PlayerOptions::current().frameCap;
    // In the background the game keeps running (ads count down in real time), slowly.
    if (backgroundPaused_ && (cap == 0 || cap > 30)) cap = 30;
    if (cap <= 0) return;
    double target = frameStartSeconds + 1.0 / cap;
    double now = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
    // A frame past its target does not sleep, and its delay is not carried over, because the
    // target counts from the given start.
    if (target > now) std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
}

}  // namespace o17
