// SPDX-License-Identifier: MIT
// The zombie spawner's bench scenes (scenes/bench/ZombieBench50 and ZombieBench200: an initial batch
// of 50 or 200 of the game's zombies at as many spawn points) run headless: the simulation
// milliseconds per frame of each, the figure `--stats` prints, and "ratio" = 200 / 50, in the same run. And the area spawner's count of its
// living copies, after it has made 100 and 20,000 copies (all but one destroyed since): "ratio" =
// cost after 20,000 / cost after 100, which stays near 1 when the cost does not grow with the copies
// ever made.
#include "bench/bench_support.h"
#include "combat/enemy_spawner.h"
#include "engine/core/frame_profile.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace o17 {
namespace {

using bench::Clock;
using bench::secondsSince;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 300;

/// The mean of the "simulation" line of the frame profile's report (as `--stats` prints it).
double simulationMeanMs(const std::string& report) {
    double mean = 0;
    std::sscanf(report.c_str(), "simulation  mean %lf ms", &mean);
    return mean;
}

/// Simulation milliseconds per frame of the bench scene of `zombies` zombies, after a warm-up.
double msPerFrameOfZombieScene(int zombies, benchmark::State& state) {
    const std::string savedDir = scenesDir();
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    std::string error;
    if (!World::get().loadSceneNow("bench/ZombieBench" + std::to_string(zombies), error))
        state.SkipWithError(error.c_str());
    setScenesDir(savedDir);
    for (int i = 0; i < kWarmUpFrames; ++i) World::get().frame(kFrameSeconds);
    FrameProfile& profile = FrameProfile::get();
    profile.clear();
    profile.setRecording(true);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kTimedFrames; ++i) World::get().frame(kFrameSeconds);
    double ms = simulationMeanMs(profile.report(secondsSince(start)));
    profile.setRecording(false);
    return ms;
}

void BM_ZombieSpawnerScenes(benchmark::State& state) {
    bench::setUpEngine();
    double ms50 = 0, ms200 = 0;
    for (auto _ : state) {
        ms50 += msPerFrameOfZombieScene(50, state);
        ms200 += msPerFrameOfZombieScene(200, state);
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["ms_50"] = ms50 / runs;
    state.counters["ms_200"] = ms200 / runs;
    state.counters["ratio"] = ms200 / ms50;
    World::get().reset();
}
BENCHMARK(BM_ZombieSpawnerScenes)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A spawner that makes a copy in every frame, keeping one alive: `copies` frames, each destroying
/// the copy of the frame before.
EnemySpawner& spawnerThatMade(int copies) {
    World::get().reset();
    GameObject* original = createObject("Crate");
    original->setActive(false);
    auto* spawner = createObject("Spawner")->addComponent<EnemySpawner>();
    spawner->Objectman = {original};
    spawner->PlayerEnter = false;
    spawner->TimeSpawn = -1.0f;  // due in every frame
    for (int i = 0; i < copies; ++i) {
        if (!spawner->spawnList.empty()) destroy(spawner->spawnList.back().get());
        World::get().frame(kFrameSeconds);
    }
    return *spawner;
}

double nsPerCount(EnemySpawner& spawner) {
    constexpr int kCounts = 20000;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kCounts; ++i) {
        spawner.ObjectExistCheck();
        benchmark::DoNotOptimize(spawner.ObjectsNumber);
    }
    return secondsSince(start) * 1e9 / kCounts;
}

void BM_AreaSpawnerCountByCopiesMade(benchmark::State& state) {
    bench::setUpEngine();
    double few = 0, many = 0;
    for (auto _ : state) {
        few += nsPerCount(spawnerThatMade(100));
        many += nsPerCount(spawnerThatMade(20000));
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["ns_after_100"] = few / runs;
    state.counters["ns_after_20000"] = many / runs;
    state.counters["ratio"] = many / few;
    World::get().reset();
}
BENCHMARK(BM_AreaSpawnerCountByCopiesMade)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace o17
