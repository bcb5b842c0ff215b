// SPDX-License-Identifier: MIT
// Frames in the window at 1280x720 and 1920x1080: the main menu, a mission, a sniper and the survival level, and
// fields of 30 and 100 soldiers (and every level at 720p, medium), at the medium and high graphics presets with the render-scale
// governor on as in the game; the empty scene (the sky alone) is the baseline of the same run. Each
// benchmark reports the mean, median and 99th-percentile frame, its split between the simulation, the 3D
// view and the UI (the simulation's share leaves out the wait for the buffer swap), the scale the
// governor settled at, the objects the last frame drew (drawn) and the draw calls a frame made (draws, a mean), and
// the GPU's mean time per pass and frame. The levels are measured as played, their briefing
// closed, and every benchmark starts the governor afresh. Skipped when no display can be opened.
// scripts/bench-window runs it on two cores the way the software rasteriser is measured.
#include "app/harness/briefing_start.h"
#include "bench/bench_support.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/settings/player_options.h"
#include "engine/window/frame_stats.h"
#include "engine/window/game_window.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace o17 {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

GameWindow* benchWindow() {
    static std::unique_ptr<GameWindow> window;
    static bool tried = false;
    if (!tried) {
        tried = true;
        bench::setUpEngine();
        auto w = std::make_unique<GameWindow>();
        std::string error;
        if (w->open(1280, 720, false, true, error)) window = std::move(w);
        if (window) window->setPreciseTiming(true);
    }
    return window.get();
}

/// Where a benchmark's frames come from: a scene of the game's own or of the tests, and for the
/// game scene the level it starts.
struct Setup {
    std::string scenesDir, scene;
    int level = 0;
    bool aiming = false;  ///< the aim button held: the sniper rifle's scope
    bool firing = false;  ///< the fire button held: flashes, tracers and puffs every shot
    bool hud = true;      ///< false: the HUD hidden
    bool effects = true;  ///< false: the effects not drawn
};

Setup game(const std::string& scene, int level = 0, bool aiming = false) {
    return {std::string(O17_SOURCE_DIR) + "/scenes", scene, level, aiming};
}
Setup field(const std::string& scene) { return {std::string(O17_SOURCE_DIR) + "/tests/window/scenes", scene}; }

/// The level's briefing closed as a player closes it, so that the level is measured as it is played.
void startPlaying() {
    if (Button* start = app::briefingStartButton()) start->press();
}

void hideHud() {
    if (GameObject* hud = findObject("Hud")) hud->setActive(false);
}

/// The high preset without the effects.
void leaveEffectsOut() {
    PlayerOptions& o = PlayerOptions::current();
    PlayerOptions::setSessionQuality(std::nullopt);
    o.quality = static_cast<int>(GraphicsQuality::Custom);
    o.custom = graphicsPreset(GraphicsQuality::High);
    o.custom.effects = false;
}

/// Runs `setup` at a graphics preset: with the render-scale governor as the game plays it, or at a
/// fixed scale (`scale` > 0).
void runScene(benchmark::State& state, const Setup& setup, GraphicsQuality quality, float scale = 0,
              int height = 720) {
    GameWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    // The window draws only while its own benchmarks run: left in the frame, it would draw every
    // frame of the headless benchmarks that run after these in the same process.
    addSubsystem(window);
    window->resize(height * 16 / 9, height);
    PlayerOptions::setSessionQuality(quality);
    float top = PlayerOptions::current().graphics().renderScale;
    window->renderer().setRenderScale(scale > 0 ? scale : top);
    window->setAdaptiveScale(scale <= 0);
    setScenesDir(setup.scenesDir);
    std::string error;
    World::get().reset();
    if (setup.level > 0) Store::setInt("level", setup.level);
    if (!setup.scene.empty() && !World::get().loadSceneNow(setup.scene, error)) {
        state.SkipWithError(error.c_str());
        removeSubsystem(window);
        return;
    }
    if (setup.level > 0) startPlaying();
    if (setup.aiming) Input::press(InputNames::kAim);
    if (setup.firing) Input::press(InputNames::kFire);
    if (!setup.hud) hideHud();
    if (!setup.effects) leaveEffectsOut();
    for (int i = 0; i < kWarmUpFrames; ++i) World::get().frame(kFrame);
    FrameStats stats;
    std::vector<double> totals;
    double drawCalls = 0;
    window->renderer().restartPassMeans();
    for (auto _ : state) {
        double start = nowMs();
        World::get().frame(kFrame);  // the window draws in the frame's present step
        double total = nowMs() - start;
        stats.record({total - window->lastDrawMs() - window->lastUiMs() - window->lastSwapMs(), window->lastDrawMs(),
                      window->lastUiMs(), total});
        totals.push_back(total);
        drawCalls += window->renderer().drawCalls();
        window->noteFrame(total);
    }
    FrameTiming m = stats.median();
    std::sort(totals.begin(), totals.end());
    double sum = 0;
    for (double t : totals) sum += t;
    state.counters["mean_ms"] = totals.empty() ? 0 : sum / static_cast<double>(totals.size());
    state.counters["median_ms"] = m.totalMs;
    state.counters["p99_ms"] = totals.empty() ? 0 : totals[totals.size() * 99 / 100];
    state.counters["simulation_ms"] = m.simulationMs;
    state.counters["draw_ms"] = m.drawMs;
    state.counters["ui_ms"] = m.uiMs;
    state.counters["scale_pct"] = window->renderer().renderScale() * 100.0;
    state.counters["drawn"] = window->renderer().drawnObjects();
    state.counters["draws"] = totals.empty() ? 0 : drawCalls / static_cast<double>(totals.size());
    for (const auto& [pass, ms] : window->renderer().passMeans()) state.counters["gpu_" + pass + "_ms"] = ms;
    if (setup.aiming) Input::release(InputNames::kAim);
    if (setup.firing) Input::release(InputNames::kFire);
    PlayerOptions::setSessionQuality(std::nullopt);
    PlayerOptions::reload();
    World::get().reset();
    removeSubsystem(window);
}

// The presets as the game plays them (the governor on), the empty scene first as the baseline.
// Arguments: the preset, then the height of the 16:9 window (720 or 1080).
#define O17_WINDOW_BENCH(name, setupExpr)                                                              \
    void BM_##name(benchmark::State& state) {                                                          \
        runScene(state, setupExpr, static_cast<GraphicsQuality>(state.range(0)), 0,                    \
                 static_cast<int>(state.range(1)));                                                    \
    }                                                                                                  \
    BENCHMARK(BM_##name)                                                                               \
        ->ArgNames({"quality", "height"})                                                              \
        ->ArgsProduct({{static_cast<int>(GraphicsQuality::Medium), static_cast<int>(GraphicsQuality::High)}, \
                       {720, 1080}})                                                                   \
        ->Unit(benchmark::kMillisecond)                                                                \
        ->Iterations(300)

O17_WINDOW_BENCH(EmptySceneBaseline, game(""));
O17_WINDOW_BENCH(MainMenu, game("MainMenu"));
O17_WINDOW_BENCH(MissionLevel1, game("GamePlay", 1));
O17_WINDOW_BENCH(SniperLevel10Scoped, game("GamePlay", 10, true));
O17_WINDOW_BENCH(SurvivalLevel17, game("GamePlay", 17));
O17_WINDOW_BENCH(FieldWith30Soldiers, field("Field30"));
O17_WINDOW_BENCH(FieldWith100Soldiers, field("Field100"));

/// Every level as played (its briefing closed), at the medium preset and 720p: the renderer's goals
/// hold for each of them, not just for the three above.
void BM_EveryLevel(benchmark::State& state) {
    runScene(state, game("GamePlay", static_cast<int>(state.range(0))), GraphicsQuality::Medium);
}
BENCHMARK(BM_EveryLevel)->ArgName("level")->DenseRange(1, 17)->Unit(benchmark::kMillisecond)->Iterations(300);

/// What the HUD and the shot and hit effects cost: level 3 with the rifle firing all the while,
/// with and without each, in the same run (hud 0 effects 0 is the baseline).
void BM_HudAndEffectsLevel3Firing(benchmark::State& state) {
    Setup setup = game("GamePlay", 3);
    setup.firing = true;
    setup.hud = state.range(0) != 0;
    setup.effects = state.range(1) != 0;
    runScene(state, setup, GraphicsQuality::High, 1.0f);
}
BENCHMARK(BM_HudAndEffectsLevel3Firing)
    ->ArgNames({"hud", "effects"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

/// The 30-soldier field at fixed scales: what a smaller 3D view saves on this machine.
void BM_FieldWith30SoldiersAtScale(benchmark::State& state) {
    runScene(state, field("Field30"), GraphicsQuality::High, static_cast<float>(state.range(0)) / 100.0f);
}
BENCHMARK(BM_FieldWith30SoldiersAtScale)->Arg(100)->Arg(70)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace o17
