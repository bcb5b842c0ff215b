// SPDX-License-Identifier: MIT
// The levels: how long a level takes from the game scene's load to its first frame (its navigation
// mesh cached), and the simulation of its frames afterwards. "ratio" = the level's figure / the same
// figure of the main menu scene measured in the same run.
#include "bench/bench_support.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "platform/store.h"

#include <benchmark/benchmark.h>

#include <string>

namespace o17 {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;

/// Seconds from asking for `scene` (with `level` stored) to the end of its first frame; -1 on error.
double firstFrame(const std::string& scene, int level) {
    World::get().reset();
    openMemoryStore();
    Store::setInt("level", level);
    auto start = bench::Clock::now();
    std::string error;
    if (!World::get().loadSceneNow(scene, error)) return -1;
    World::get().frame(kFrameSeconds);
    return bench::secondsSince(start);
}

/// Seconds per frame of `frames` frames of the running scene.
double framesOf(int frames) {
    auto start = bench::Clock::now();
    for (int i = 0; i < frames; ++i) World::get().frame(kFrameSeconds);
    return bench::secondsSince(start) / frames;
}

struct Baseline {
    double start = 0, frame = 0;
};

/// The main menu's figures, once per process.
const Baseline& menuBaseline() {
    static Baseline b = [] {
        setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
        Baseline m;
        m.start = firstFrame("MainMenu", 1);
        m.frame = framesOf(kSettleFrames);
        return m;
    }();
    return b;
}

void BM_LevelFirstFrame(benchmark::State& state) {
    bench::setUpEngine();
    const Baseline& menu = menuBaseline();
    const int level = static_cast<int>(state.range(0));
    firstFrame("GamePlay", level);  // bakes the navigation mesh into the cache when it is not there yet
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        double s = firstFrame("GamePlay", level);
        if (s < 0) return state.SkipWithError("the game scene did not load");
        total += s;
        ++runs;
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(runs) * 1e3;
    state.counters["ratio"] = total / static_cast<double>(runs) / menu.start;
    World::get().reset();
}
BENCHMARK(BM_LevelFirstFrame)->DenseRange(1, 17)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LevelFrame(benchmark::State& state) {
    bench::setUpEngine();
    const Baseline& menu = menuBaseline();
    const int level = static_cast<int>(state.range(0));
    if (firstFrame("GamePlay", level) < 0) return state.SkipWithError("the game scene did not load");
    framesOf(kSettleFrames);
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        total += framesOf(1);
        ++frames;
    }
    state.counters["frame_ms"] = total / static_cast<double>(frames) * 1e3;
    state.counters["ratio"] = total / static_cast<double>(frames) / menu.frame;
    World::get().reset();
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 17)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
}  // namespace o17
