// SPDX-License-Identifier: MIT
// Navigation: baking a 200 m × 200 m level with 300 obstacles, loading the same mesh from the cache
// instead, and crowd updates of 50, 200 and 800 agents (with the growth from N to 4N agents).
#include "engine/nav/agent_crowd.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/nav/nav_mesh_cache.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

namespace o17 {
namespace {

using Clock = std::chrono::steady_clock;

// The fixed seed gives every run the same level. The slab's top lies at y = 0 (centre -0.5, half
// height 0.5) and the boxes stand on it up to y = 3. Their centres keep within 95 m, so even the
// corner of a turned box of half size 3, about 4.24 m out, ends near 99.24 and stays on the 100 m
// floor.
NavGeometry bigLevel() {
    NavGeometry g;
    g.addBox(Mat4(1), {0, -0.5f, 0}, {100, 0.5f, 100});
    std::mt19937 rng(300);
    std::uniform_real_distribution<float> across(-95, 95), size(0.5f, 3), turn(0, 6.28f);
    for (int i = 0; i < 300; ++i) {
        Mat4 m = glm::translate(Mat4(1), Vec3(across(rng), 0, across(rng))) * glm::rotate(Mat4(1), turn(rng), Vec3(0, 1, 0));
        g.addBox(m, {0, 1.5f, 0}, {size(rng), 1.5f, size(rng)});
    }
    return g;
}

const NavGeometry& level() {
    static const NavGeometry g = bigLevel();
    return g;
}

// Baked on first use with the default settings, the same ones navInputHash gets below, so the
// cached data matches its key. The timed bakes call bakeNavMesh themselves, as this result would
// cost nothing after the first call.
const NavBakeResult& baked() {
    static const NavBakeResult r = bakeNavMesh(level(), {});
    return r;
}

double millisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_NavMeshBake(benchmark::State& state) {
    int polygons = 0;
    for (auto _ : state) {
        NavBakeResult r = bakeNavMesh(level(), {});
        polygons = r.polygons;
        benchmark::DoNotOptimize(r.data.data());
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(level().triangleCount());
}
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond);

// Both sides end with a loaded BakedNavMesh, so they are timed to the same point. The cache file
// is written before the loop, which keeps the save and the first bake out of both sums.
void BM_NavMeshCachedLoadVsBake(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "o17-nav-bench-cache";
    NavMeshCache cache(dir.string());
    uint64_t key = navInputHash(level(), {});
    cache.save(key, baked().data);
    double bakeMs = 0, loadMs = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        NavBakeResult r = bakeNavMesh(level(), {});
        BakedNavMesh fresh;
        fresh.load(r.data);
        bakeMs += millisecondsSince(t0);
        // A load gathers nothing new: hash the input, read the file, hand it to Detour.
        t0 = Clock::now();
        std::vector<unsigned char> data;
        // The key is already known; hashing again charges the load for the work a real lookup has
        // to do first.
        benchmark::DoNotOptimize(navInputHash(level(), {}));
        cache.load(key, data);
        BakedNavMesh loaded;
        loaded.load(data);
        loadMs += millisecondsSince(t0);
        ++rounds;
    }
    std::filesystem::remove_all(dir);
    state.counters["ms_bake"] = bakeMs / static_cast<double>(rounds);
    state.counters["ms_cached_load"] = loadMs / static_cast<double>(rounds);
    state.counters["speedup"] = bakeMs / loadMs;  // goal: >= 10
}
BENCHMARK(BM_NavMeshCachedLoadVsBake)->Unit(benchmark::kMillisecond)->Iterations(5);

/// A crowd of `n` agents walking between random points of the big level.
class Crowd {
public:
    // Seeding with n gives equal sizes the same draws, so both crowd benchmarks start from the
    // same crowd of, say, 200 agents.
    explicit Crowd(int n) : crowd_(mesh()) {
        std::mt19937 rng(n);
        std::uniform_real_distribution<float> across(-90, 90);
        const Vec3 reach(2, 2, 2);
        while (static_cast<int>(ids_.size()) < n) {
            int id = crowd_.add({across(rng), 0, across(rng)}, reach, {});
            // A refused spot is not counted and a new one is drawn, so the crowd ends with exactly
            // n agents.
            if (id < 0) continue;
            crowd_.setTarget(id, {across(rng), 0, across(rng)}, reach);
            ids_.push_back(id);
        }
        for (int i = 0; i < 10; ++i) crowd_.update(0.02f);  // paths found, everyone moving
    }
    void step() { crowd_.update(0.02f); }

private:
    // Loaded once and shared by all crowds; being static, it outlives each of them.
    static const BakedNavMesh& mesh() {
        static BakedNavMesh m;
        if (m.empty()) m.load(baked().data);
        return m;
    }
    AgentCrowd crowd_;
    std::vector<int> ids_;
};

// The crowd is built and set moving before the clock starts, so only the updates are counted.
double microsecondsPerUpdate(int agents, int updates) {
    Crowd crowd(agents);
    auto t0 = Clock::now();
    for (int i = 0; i < updates; ++i) crowd.step();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / updates;
}

void BM_CrowdUpdate(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.step();
    state.counters["agents"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Four times the agents at linear cost gives a ratio of 4, so 4.5 allows 12.5 % on top. Each size
// runs 200 updates of 0.02 s, 4 simulated seconds. A further iteration would overwrite the
// figures, not average them.
void BM_CrowdGrowth(benchmark::State& state) {
    std::map<int, double> us;
    for (auto _ : state)
        for (int n : {50, 200, 800}) us[n] = microsecondsPerUpdate(n, 200);
    state.counters["us_50"] = us[50];
    state.counters["us_200"] = us[200];
    state.counters["us_800"] = us[800];
    state.counters["t200_over_t50"] = us[200] / us[50];    // goal: <= 4.5
    state.counters["t800_over_t200"] = us[800] / us[200];  // goal: <= 4.5
}
BENCHMARK(BM_CrowdGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace o17
