// SPDX-License-Identifier: MIT
// Implements the window build's presentation: the window, renderer, UI and input devices together.
#include "engine/window/window.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input_devices/input_devices.h"
#include "engine/settings/player_options.h"
#include "engine/window/game_window.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/log.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

namespace o17 {
namespace {

/// A screenshot without --frames is taken once the scene has had this many frames to settle.
constexpr long kDefaultScreenshotFrames = 60;
/// Longer frames (a debugger stop, a dragged window) count as this much game time.
constexpr double kMaxFrameSeconds = 0.1;

double seconds() { return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()); }

/// The game loop around one window: a frame at a time, so that the desktop can call it in a loop
/// and the browser on each animation frame.
class WindowLoop {
public:
    explicit WindowLoop(const WindowOptions& options) : options_(options), frames_(options.frames) {
        if (!options_.screenshot.empty() && frames_ < 0) frames_ = kDefaultScreenshotFrames;
    }

    bool open() {
        std::string error;
        if (!window_.open(options_.width, options_.height, options_.fullscreen, false, error)) {
            Debug::error("window: " + error);
            return false;
        }
        addSubsystem(&window_);
        InputDevices::get().followAttention(true);
        window_.setPreciseTiming(options_.preciseTiming);
        window_.setAdaptiveScale(true);
        initAudio(true);
        audio::setVolumeGain([](const AudioSource& s) { return PlayerOptions::current().volumeFor(s.clip); });
        last_ = seconds();
        return true;
    }

    /// One frame; false once the window should close.
    bool frame() {
        if (frames_ >= 0 && done_ >= frames_) return false;
        if (!window_.pumpEvents()) return false;
        double start = seconds();
        double dt = std::min(kMaxFrameSeconds, start - last_);
        last_ = start;
        InputDevices::get().update(static_cast<float>(dt));
        if (!options_.screenshot.empty() && done_ == frames_ - 1) window_.requestScreenshot(options_.screenshot);
        World::get().frame(static_cast<float>(dt));
        double totalMs = (seconds() - start) * 1000.0;
        window_.stats().record({totalMs - window_.lastDrawMs() - window_.lastUiMs() - window_.lastSwapMs(),
                                window_.lastDrawMs(), window_.lastUiMs(), totalMs});
#ifdef __EMSCRIPTEN__
        // The browser draws in its own time after the frame returns: what the frame cost shows in
        // the interval between animation frames, not in the time spent here.
        window_.noteFrame(dt * 1000.0);
#else
        window_.noteFrame(totalMs);
        window_.limitFrameRate(start);
#endif
        ++done_;
        if (options_.keepRunning && !options_.keepRunning()) return false;
        return !Device::quitRequested();
    }

    void close() {
        InputDevices::get().followAttention(false);
        audio::setVolumeGain({});
        initAudio(false);
        window_.close();
    }

private:
    WindowOptions options_;
    GameWindow window_;
    long frames_;
    long done_ = 0;
    double last_ = 0;
};

}  // namespace

#ifdef __EMSCRIPTEN__

int runWindow(const WindowOptions& options) {
    // The page's window lives as long as the page: the browser calls a frame on each animation
    // frame (no sleeping, no frame cap of ours), and this call does not return to its caller.
    static WindowLoop* loop = new WindowLoop(options);
    if (!loop->open()) return 1;
    emscripten_set_main_loop([] {
        if (!loop->frame()) {
            emscripten_cancel_main_loop();
            loop->close();
        }
    }, 0, true);
    return 0;
}

#else

int runWindow(const WindowOptions& options) {
    WindowLoop loop(options);
    if (!loop.open()) return 1;
    while (loop.frame()) {
    }
    loop.close();
    return 0;
}

#endif

}  // namespace o17
