// SPDX-License-Identifier: MIT
// The NPC registry's closest-target search, which every NPC runs about three times a second: the
// grid-served search against a scan of every registered NPC, in the same run, at 32, 256 and 1,024
// NPCs standing about a 200 m level. "ratio" = grid time / scan time per call.
//
// The battle field of the game scene with 32, 256 and 1,024 soldiers fighting in two factions: per
// frame the AI alone, the crowd (navigation) and the two together, the whole simulation (the frame
// without UI layout and drawing) and the AI's share of the frame; with the avoidance level of
// detail and with full avoidance for every agent (as before it), in the same run; and the growth
// of the simulation from 256 to 1,024 soldiers in one run.
#include "bench/bench_support.h"
#include "engine/core/frame_profile.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "npc/battle_setup.h"
#include "packages/fps/npc_target_grid.h"
#include "platform/fps_npc.h"
#include "platform/navigation.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>
#include <vector>

namespace o17 {
namespace {

using bench::Clock;
constexpr float kSearchRange = 30.0f;  ///< the NPCs' usual attack range
constexpr float kLevelHalfSize = 100.0f;

/// A brain that only stands there.
class StandingBrain : public NpcBrain {
public:
    using Base = NpcBrain;
    void SpawnNPC() override {}
    void GoToPosition(Vec3, bool) override {}
    void CommandNPC() override {}
};

/// The engine set up once on the game's scenes, with the standing brain registered beside the game's.
void setUpOnGameScenes() {
    static const bool ready = [] {
        bench::setUpEngine();
        setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
        Registry::get().add<StandingBrain>("BenchStandingBrain");
        return true;
    }();
    (void)ready;
}

/// `count` NPCs of factions 1 to 3 spread over the level, registered with one registry.
std::vector<NpcBrain*> populate(NpcRegistry*& registry, int count) {
    World::get().reset();
    registry = createObject(kNpcManagerName)->addComponent<NpcRegistry>();
    GameObject* player = createObject("Player");
    player->tag = "Player";
    player->transform().setPosition({0.0f, 0.0f, 3.0f * kLevelHalfSize});  // far off: NPCs pick NPCs
    registry->playerObj = player;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-kLevelHalfSize, kLevelHalfSize);
    std::vector<NpcBrain*> npcs;
    for (int i = 0; i < count; ++i) {
        GameObject* go = createObject("Npc");
        go->transform().setPosition({where(rng), 0.0f, where(rng)});
        auto* brain = go->addComponent<StandingBrain>();
        brain->factionNum = 1 + i % 3;
        registry->Register(*brain);
        npcs.push_back(brain);
    }
    return npcs;
}

/// The search without an index: every registered NPC, read where it stands.
NpcBrain* scanForNearestEnemy(const NpcRegistry& registry, const NpcBrain& self, const Vec3& from, float range,
                              int faction) {
    NpcBrain* best = nullptr;
    float bestDistance = 0.0f;
    for (const Handle<NpcBrain>& h : registry.Npcs) {
        NpcBrain* npc = h.get();
        if (!npc || npc == &self || !npc->isActiveAndEnabled() || !npcFactionsAreEnemies(faction, npc->factionNum))
            continue;
        float d = math::distance(from, npc->transform().position());
        if (d < range && (!best || d < bestDistance)) {
            best = npc;
            bestDistance = d;
        }
    }
    return best;
}

// Per call: the registry's search (the grid taken again once per frame, as in the game: a frame has
// count / 20 searches at 60 frames a second) against the scan above.
/// The grid's and the scan's cost per call, and their ratio, as the benchmark's counters.
void reportPerCall(benchmark::State& state, double gridTime, double scanTime, long calls) {
    state.counters["grid_ns_per_call"] = gridTime / static_cast<double>(calls) * 1e9;
    state.counters["scan_ns_per_call"] = scanTime / static_cast<double>(calls) * 1e9;
    state.counters["ratio"] = gridTime / scanTime;
}

void BM_ClosestTargetSearch(benchmark::State& state) {
    setUpOnGameScenes();
    const int count = static_cast<int>(state.range(0));
    NpcRegistry* registry = nullptr;
    std::vector<NpcBrain*> npcs = populate(registry, count);
    const int searchesPerFrame = std::max(1, count / 20);
    double gridTime = 0, scanTime = 0;
    long calls = 0;
    int next = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < searchesPerFrame; ++i) {
            NpcBrain* npc = npcs[(next + i) % count];
            if (i == 0) registry->refreshIndex();
            benchmark::DoNotOptimize(registry->FindClosestTarget(npc->gameObject(), *npc, npc->transform().position(),
                                                                 kSearchRange, npc->factionNum));
        }
        gridTime += bench::secondsSince(start);
        start = Clock::now();
        for (int i = 0; i < searchesPerFrame; ++i) {
            NpcBrain* npc = npcs[(next + i) % count];
            benchmark::DoNotOptimize(
                scanForNearestEnemy(*registry, *npc, npc->transform().position(), kSearchRange, npc->factionNum));
        }
        scanTime += bench::secondsSince(start);
        next = (next + searchesPerFrame) % count;
        calls += searchesPerFrame;
    }
    reportPerCall(state, gridTime, scanTime, calls);
    World::get().reset();
}
BENCHMARK(BM_ClosestTargetSearch)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The index alone against a scan of the same packed positions (no handles, no transforms): the
// strictest baseline, the grid rebuilt once per frame's searches as above.
void BM_TargetGridOverPackedScan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-kLevelHalfSize, kLevelHalfSize);
    std::vector<fps::NpcSpot> spots(count);
    for (int i = 0; i < count; ++i) spots[i] = {{where(rng), 0.0f, where(rng)}, 1 + i % 3, &spots[i]};
    fps::NpcTargetGrid grid;
    std::vector<fps::NpcSpot> taken;
    const int searchesPerFrame = std::max(1, count / 20);
    double gridTime = 0, scanTime = 0;
    long calls = 0;
    int next = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        taken.assign(spots.begin(), spots.end());  // as the registry takes the positions each frame
        grid.rebuild(taken);
        for (int i = 0; i < searchesPerFrame; ++i) {
            const fps::NpcSpot& s = spots[(next + i) % count];
            benchmark::DoNotOptimize(grid.nearestEnemy(s.position, kSearchRange, s.faction, s.owner));
        }
        gridTime += bench::secondsSince(start);
        start = Clock::now();
        for (int i = 0; i < searchesPerFrame; ++i) {
            const fps::NpcSpot& s = spots[(next + i) % count];
            benchmark::DoNotOptimize(grid.nearestEnemyByScan(s.position, kSearchRange, s.faction, s.owner));
        }
        scanTime += bench::secondsSince(start);
        next = (next + searchesPerFrame) % count;
        calls += searchesPerFrame;
    }
    reportPerCall(state, gridTime, scanTime, calls);
}
BENCHMARK(BM_TargetGridOverPackedScan)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// ---- the battle ----

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 150;  ///< the armies have met and fight

/// The game scene's battle field with `soldiers` soldiers; `levelOfDetail` false gives every agent
/// full avoidance whatever its distance from the view.
bool startBattle(benchmark::State& state, int soldiers, bool levelOfDetail) {
    World::get().reset();
    std::string error;
    if (!World::get().loadSceneNow("GamePlay", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    World::get().frame(kFrameSeconds);
    if (!levelOfDetail) createObject("FullAvoidance")->addComponent<NavMeshSettings>()->avoidanceFullDistance = 1e9f;
    auto* battle = findObjectOfType<BattleSetup>();
    battle->soldiers = soldiers;
    battle->Begin();
    for (int i = 0; i < kWarmUpFrames; ++i) World::get().frame(kFrameSeconds);
    return true;
}

/// A battle frame's figures, summed over the frames measured.
struct BattleFigures {
    double ai = 0, crowd = 0, simulation = 0;
    double frameCpu = 0;  ///< the whole frame in the thread's own processor time
    long frames = 0;

    void addFrame() {
        const FrameProfile& profile = FrameProfile::get();
        int64_t start = steadyNowNs();
        double cpuStart = bench::threadCpuSeconds();
        World::get().frame(kFrameSeconds);
        frameCpu += (bench::threadCpuSeconds() - cpuStart) * 1e3;
        double frameMs = static_cast<double>(steadyNowNs() - start) / 1e6;
        ai += profile.current(FrameFigure::Ai);
        crowd += profile.current(FrameFigure::Navigation);
        simulation += frameMs - profile.current(FrameFigure::UiLayout) - profile.current(FrameFigure::Drawing);
        ++frames;
    }
    double perFrame(double total) const { return total / static_cast<double>(frames); }
};

void BM_Battle(benchmark::State& state) {
    setUpOnGameScenes();
    const int soldiers = static_cast<int>(state.range(0));
    if (!startBattle(state, soldiers, state.range(1) != 0)) return;
    BattleFigures f;
    for (auto _ : state) f.addFrame();
    state.counters["ai_ms"] = f.perFrame(f.ai);
    state.counters["crowd_ms"] = f.perFrame(f.crowd);
    state.counters["ai_crowd_ms"] = f.perFrame(f.ai + f.crowd);
    state.counters["simulation_ms"] = f.perFrame(f.simulation);
    state.counters["ai_share"] = f.ai / f.simulation;
    World::get().reset();
}
// Arguments: soldiers, avoidance level of detail (1) or full avoidance for all (0).
BENCHMARK(BM_Battle)
    ->ArgsProduct({{32, 256, 1024}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

/// The growth of a battle's simulation from 256 to 1,024 soldiers, both fought in the same run
/// (300 frames each after the armies have met): "t1024_over_t256" (goal: at most 4.3). The "cpu_"
/// figures time the whole frame in the thread's own processor time, which a loaded machine
/// disturbs less than the wall clock.
void BM_BattleGrowth(benchmark::State& state) {
    setUpOnGameScenes();
    std::map<int, double> ms, cpuMs;
    for (auto _ : state)
        for (int soldiers : {256, 1024}) {
            if (!startBattle(state, soldiers, true)) return;
            BattleFigures f;
            for (int i = 0; i < 300; ++i) f.addFrame();
            ms[soldiers] = f.perFrame(f.simulation);
            cpuMs[soldiers] = f.perFrame(f.frameCpu);
        }
    World::get().reset();
    state.counters["ms_256"] = ms[256];
    state.counters["ms_1024"] = ms[1024];
    state.counters["t1024_over_t256"] = ms[1024] / ms[256];
    state.counters["cpu_ms_256"] = cpuMs[256];
    state.counters["cpu_ms_1024"] = cpuMs[1024];
    state.counters["cpu_t1024_over_t256"] = cpuMs[1024] / cpuMs[256];
}
BENCHMARK(BM_BattleGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace o17
