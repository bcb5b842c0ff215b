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

#include <algorithm>

namespace o17 {
namespace {

/// A screenshot without --frames is taken once the scene has had this many frames to settle.
constexpr long kDefaultScreenshotFrames = 60;
/// Longer frames (a debugger stop, a dragged window) count as this much game time.
constexpr double kMaxFrameSeconds = 0.1;

double seconds() { return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

int runWindow(const WindowOptions& options) {
    GameWindow window;
    std::string error;
    if (!window.open(options.width, options.height, options.fullscreen, false, error)) {
        Debug::error("window: " + error);
        return 1;
    }
    addSubsystem(&window);
    InputDevices::get().followAttention(true);
    window.setPreciseTiming(options.preciseTiming);
    window.setAdaptiveScale(true);
    initAudio(true);
    audio::setVolumeGain([](const AudioSource& s) { return PlayerOptions::current().volumeFor(s.clip); });
    long frames = options.frames;
    if (!options.screenshot.empty() && frames < 0) frames = kDefaultScreenshotFrames;
    double last = seconds();
    for (long i = 0; frames < 0 || i < frames; ++i) {
        if (!window.pumpEvents()) break;
        double start = seconds();
        double dt = std::min(kMaxFrameSeconds, start - last);
        last = start;
        InputDevices::get().update(static_cast<float>(dt));
        if (!options.screenshot.empty() && i == frames - 1) window.requestScreenshot(options.screenshot);
        World::get().frame(static_cast<float>(dt));
        double totalMs = (seconds() - start) * 1000.0;
        window.stats().record({totalMs - window.lastDrawMs() - window.lastUiMs() - window.lastSwapMs(),
                               window.lastDrawMs(), window.lastUiMs(), totalMs});
        window.noteFrame(totalMs);
        window.limitFrameRate(start);
        if (options.keepRunning && !options.keepRunning()) break;
        if (Device::quitRequested()) break;
    }
    InputDevices::get().followAttention(false);
    audio::setVolumeGain({});
    initAudio(false);
    window.close();
    return 0;
}

}  // namespace o17
