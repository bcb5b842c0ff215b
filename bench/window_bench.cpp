// Frames in the window at 1280x720: the main menu, the game scene's first level and a field with
// 30 soldiers in view, against an empty scene (the sky and nothing else) as the baseline of the
// same run. Each benchmark reports the median frame and its split between the simulation, the 3D
// view and the UI (the simulation's share leaves out the wait for the buffer swap); the adaptive
// run lets the 3D view shrink to keep within the frame budget. Skipped when no display can be
// opened.
#include "app/lib/startup.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "engine/window/frame_stats.h"
#include "engine/window/game_window.h"
#include "platform/log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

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
        app::registerAllTypes();
        app::initHeadlessServices();
        openMemoryStore();
        Debug::setConsoleEcho(false);
        auto w = std::make_unique<GameWindow>();
        std::string error;
        if (w->open(1280, 720, false, true, error)) window = std::move(w);
        if (window) {
            window->setPreciseTiming(true);
            addSubsystem(window.get());
        }
    }
    return window.get();
}

void runScene(benchmark::State& state, const std::string& scenesDir, const std::string& scene, bool adaptive = false,
              float scale = 1.0f) {
    GameWindow* window = benchWindow();
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    window->renderer().setRenderScale(scale);
    window->setAdaptiveScale(adaptive);
    setScenesDir(scenesDir);
    std::string error;
    World::get().reset();
    if (!scene.empty() && !World::get().loadSceneNow(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) World::get().frame(kFrame);
    FrameStats stats;
    for (auto _ : state) {
        double start = nowMs();
        World::get().frame(kFrame);  // the window draws in the frame's present step
        double total = nowMs() - start;
        stats.record({total - window->lastDrawMs() - window->lastUiMs() - window->lastSwapMs(), window->lastDrawMs(),
                      window->lastUiMs(), total});
        window->noteFrame(total);
    }
    FrameTiming m = stats.median();
    state.counters["median_ms"] = m.totalMs;
    state.counters["simulation_ms"] = m.simulationMs;
    state.counters["draw_ms"] = m.drawMs;
    state.counters["ui_ms"] = m.uiMs;
    state.counters["scale_pct"] = window->renderer().renderScale() * 100.0;
    World::get().reset();
}

void BM_EmptySceneBaseline(benchmark::State& state) { runScene(state, std::string(O17_SOURCE_DIR) + "/scenes", ""); }
void BM_MainMenu(benchmark::State& state) { runScene(state, std::string(O17_SOURCE_DIR) + "/scenes", "MainMenu"); }
void BM_GamePlayLevel1(benchmark::State& state) {
    runScene(state, std::string(O17_SOURCE_DIR) + "/scenes", "GamePlay");
}
void BM_FieldWith30Soldiers(benchmark::State& state) {
    runScene(state, std::string(O17_SOURCE_DIR) + "/tests/window/scenes", "Field30");
}

BENCHMARK(BM_EmptySceneBaseline)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_FieldWith30SoldiersAdaptive(benchmark::State& state) {
    runScene(state, std::string(O17_SOURCE_DIR) + "/tests/window/scenes", "Field30", true);
}
void BM_FieldWith30SoldiersAtScale(benchmark::State& state) {
    runScene(state, std::string(O17_SOURCE_DIR) + "/tests/window/scenes", "Field30", false,
             static_cast<float>(state.range(0)) / 100.0f);
}
BENCHMARK(BM_FieldWith30Soldiers)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FieldWith30SoldiersAtScale)->Arg(70)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FieldWith30SoldiersAdaptive)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_GamePlayLevel1)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace o17
