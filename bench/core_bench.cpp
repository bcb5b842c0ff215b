// SPDX-License-Identifier: MIT
// The engine core: what a frame costs for many behaviours, many waiting routines and a static UI,
// how fast level 1 runs headless, and how fast a large scene file loads. Each figure is measured
// against its baseline in the same run, with the game's headless services up (the UI layout, the
// audio, the scene loader), so a figure is the same alone and in the whole suite.
#include "app/harness/level_run.h"
#include "bench/bench_support.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "platform/behaviour.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace o17 {
namespace {

using bench::Clock;
constexpr float kFrame = 1.0f / 60.0f;

/// An every-frame hook that does nothing: what is left is the dispatch.
class Ticker : public Behaviour {
public:
    void onUpdate() override;
};
// Out of line and not inlined, so the plain loop cannot skip the call either.
__attribute__((noinline)) void Ticker::onUpdate() { benchmark::ClobberMemory(); }

/// No hook at all: must add nothing to a frame.
class Quiet : public Behaviour {};

/// Waits 1 to 10 s of game time, for ever.
class Waiter : public Behaviour {
public:
    Routine waitAround() {
        for (;;) co_await wait(Random::range(1.0f, 10.0f));
    }
};

/// A scene-file behaviour with a field of each common kind, a reference among them.
class Crate : public Behaviour {
public:
    int value = 0;
    float speed = 0;
    std::string label;
    ObjectRef owner;
    static void bind(TypeBuilder<Crate>& t) {
        t.field("value", &Crate::value).field("speed", &Crate::speed).field("label", &Crate::label);
        t.field("owner", &Crate::owner);
    }
};

/// The engine set up once, with this file's behaviours registered beside the game's.
void setUpWithBenchTypes() {
    static const bool ready = [] {
        bench::setUpEngine();
        Registry::get().add<Ticker>("BenchTicker");
        Registry::get().add<Quiet>("BenchQuiet");
        Registry::get().add<Waiter>("BenchWaiter");
        Registry::get().add<Crate>("BenchCrate");
        return true;
    }();
    (void)ready;
}

/// Seconds of the thread's own processor time that `frames` frames take in the world as it
/// stands. The ratios below compare two worlds' frames measured in turn; on a loaded machine the
/// wall clock also counted the time other work held the core, which fell on either side at random
/// (a frame of 10,000 quiet behaviours came out 8% over none in one run, 1% in the next).
double timeFrames(int frames) {
    const double start = bench::threadCpuSeconds();
    for (int i = 0; i < frames; ++i) World::get().frame(kFrame);
    return bench::threadCpuSeconds() - start;
}

/// Each round: `frames` frames of the world `baseline` sets up, then as many of the world `subject`
/// sets up. Returns the mean frame of each, in seconds.
template <class Baseline, class Subject>
std::pair<double, double> framesInTurn(benchmark::State& state, int frames, Baseline baseline, Subject subject) {
    double base = 0, subj = 0;
    for (auto _ : state) {
        baseline();
        base += timeFrames(frames);
        subject();
        subj += timeFrames(frames);
    }
    const double n = static_cast<double>(state.iterations()) * frames;
    World::get().reset();
    return {base / n, subj / n};
}

/// 10,000 objects with a ticker each (and with `quiet` also a hook-less behaviour each). Reports
/// "ratio" = one frame / a plain loop of virtual calls of the same hook over the same objects.
void frameDispatch(benchmark::State& state, bool quiet) {
    setUpWithBenchTypes();
    World& world = World::get();
    world.reset();
    constexpr int kBehaviours = 10000;
    std::vector<Behaviour*> tickers;
    tickers.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        GameObject* go = createObject("T");
        tickers.push_back(go->addComponent<Ticker>());
        if (quiet) go->addComponent<Quiet>();
    }
    world.frame(kFrame);  // everything starts
    double frameTime = 0, loopTime = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        world.frame(kFrame);
        frameTime += bench::secondsSince(start);
        start = Clock::now();
        for (Behaviour* b : tickers) b->onUpdate();
        loopTime += bench::secondsSince(start);
    }
    state.counters["frame_us"] = frameTime / static_cast<double>(state.iterations()) * 1e6;
    state.counters["loop_us"] = loopTime / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = frameTime / loopTime;
    world.reset();
}

void BM_FrameOf10000TickersOverPlainVirtualLoop(benchmark::State& state) { frameDispatch(state, false); }
BENCHMARK(BM_FrameOf10000TickersOverPlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_FrameOf10000TickersAnd10000QuietOverPlainVirtualLoop(benchmark::State& state) { frameDispatch(state, true); }
BENCHMARK(BM_FrameOf10000TickersAnd10000QuietOverPlainVirtualLoop)->Unit(benchmark::kMicrosecond);

/// 10,000 objects with a ticker each, with or without a hook-less behaviour beside each ticker.
void startTickers(bool quiet) {
    World::get().reset();
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = createObject("T");
        go->addComponent<Ticker>();
        if (quiet) go->addComponent<Quiet>();
    }
    World::get().frame(kFrame);  // everything starts
}

// "ratio" = a frame of 10,000 tickers with 10,000 hook-less behaviours beside them / the same
// frame without them, measured in turn.
void BM_10000QuietBehavioursOverNone(benchmark::State& state) {
    setUpWithBenchTypes();
    auto [without, with] = framesInTurn(state, 200, [] { startTickers(false); }, [] { startTickers(true); });
    state.counters["frame_us"] = without * 1e6;
    state.counters["frame_quiet_us"] = with * 1e6;
    state.counters["ratio"] = with / without;
}
BENCHMARK(BM_10000QuietBehavioursOverNone)->Unit(benchmark::kMillisecond);

/// A world of `count` routines waiting in game time; game time is frozen, so none is ever due.
void startWaiters(int count) {
    World& world = World::get();
    world.reset();
    Random::seed(1);
    for (int i = 0; i < count; ++i) {
        auto* w = createObject("W")->addComponent<Waiter>();
        w->startRoutine(w->waitAround(), "waitAround");
    }
    world.frame(kFrame);
    Time::setTimeScale(0.0f);
}

// "ratio" = a frame with 10,000 waiting routines / a frame with 100, measured in turn.
void BM_FrameWith10000WaitingRoutinesOver100(benchmark::State& state) {
    setUpWithBenchTypes();
    auto [few, many] = framesInTurn(state, 1000, [] { startWaiters(100); }, [] { startWaiters(10000); });
    state.counters["frame_100_ns"] = few * 1e9;
    state.counters["frame_10000_ns"] = many * 1e9;
    state.counters["ratio"] = many / few;
}
BENCHMARK(BM_FrameWith10000WaitingRoutinesOver100)->Unit(benchmark::kMillisecond);

/// A canvas of `elements` images in rows of 20, each with a text label (none: an empty world).
void startStaticUi(int elements) {
    World::get().reset();
    if (elements > 0) {
        GameObject* canvas = createObject("Canvas");
        auto* full = canvas->addComponent<RectTransform>();
        full->setAnchorMin({0, 0});
        full->setAnchorMax({1, 1});
        for (int i = 0; i < elements; ++i) {
            GameObject* go = createObject("Element");
            go->transform().setParent(&canvas->transform(), false);
            auto* rt = go->addComponent<RectTransform>();
            rt->setAnchorMin({0, 0});
            rt->setAnchorMax({0, 0});
            rt->setAnchoredPosition({30.0f + 60.0f * static_cast<float>(i % 20), 30.0f + 28.0f * static_cast<float>(i / 20)});
            rt->setSizeDelta({50, 20});
            go->addComponent<Image>();
            go->addComponent<Text>()->text = "label";
        }
    }
    World::get().frame(kFrame);  // laid out once
}

// What a static UI of 500 elements adds to a frame when nothing in it changes: "ui_us" = a frame
// with it - a frame of an empty world, measured in turn.
void BM_Static500ElementUiOverEmptyWorld(benchmark::State& state) {
    setUpWithBenchTypes();
    auto [empty, ui] = framesInTurn(state, 2000, [] { startStaticUi(0); }, [] { startStaticUi(500); });
    state.counters["frame_empty_us"] = empty * 1e6;
    state.counters["frame_ui_us"] = ui * 1e6;
    state.counters["ui_us"] = (ui - empty) * 1e6;
}
BENCHMARK(BM_Static500ElementUiOverEmptyWorld)->Unit(benchmark::kMillisecond);

// Level 1 of the game headless, as `outpost --headless --level 1` plays it: "fps" frames a second
// and "ratio" = its frame / a frame of an empty world, measured in turn.
void BM_HeadlessLevel1(benchmark::State& state) {
    setUpWithBenchTypes();
    const std::string savedDir = scenesDir();
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    constexpr int kFramesPerRound = 2000;
    double level = 0, empty = 0;
    std::string error;
    for (auto _ : state) {
        startStaticUi(0);
        empty += timeFrames(kFramesPerRound);
        World::get().reset();
        Random::seed(1);
        if (!app::startInLevel(1, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        timeFrames(60);  // settled in
        level += timeFrames(kFramesPerRound);
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRound;
    state.counters["frame_us"] = level / frames * 1e6;
    state.counters["fps"] = frames / level;
    state.counters["ratio"] = level / empty;
    World::get().reset();
    setScenesDir(savedDir);
}
BENCHMARK(BM_HeadlessLevel1)->Unit(benchmark::kMillisecond);

/// Seconds that emptying a world of `roots` roots takes.
double resetTime(int roots) {
    World& world = World::get();
    world.reset();
    for (int i = 0; i < roots; ++i) createObject("R")->transform().setLocalPosition({static_cast<float>(i), 0, 0});
    Clock::time_point start = Clock::now();
    world.reset();
    return bench::secondsSince(start);
}

// Emptying the world costs what it holds: "ratio" = emptying 20,000 roots / emptying 10,000 (2
// when linear).
void BM_ResetOf20000RootsOver10000(benchmark::State& state) {
    setUpWithBenchTypes();
    double few = 0, many = 0;
    for (auto _ : state) {
        few += resetTime(10000);
        many += resetTime(20000);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["reset_10000_ms"] = few / n * 1e3;
    state.counters["reset_20000_ms"] = many / n * 1e3;
    state.counters["ratio"] = many / few;
}
BENCHMARK(BM_ResetOf20000RootsOver10000)->Unit(benchmark::kMillisecond);

/// A scene file of `roots` roots with nine children each, every object with a text label and a
/// crate whose reference points at its root.
std::filesystem::path writeLargeScene(int roots) {
    std::string pattern = (std::filesystem::temp_directory_path() / "o17-core-bench-XXXXXX").string();
    std::filesystem::path dir =
        mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
    std::ofstream out(dir / "Large.yaml");
    auto object = [&](const std::string& indent, const std::string& name, const std::string& root, int i) {
        out << indent << "- name: " << name << "\n"
            << indent << "  position: [" << i << ", 0, " << i % 7 << "]\n"
            << indent << "  components:\n"
            << indent << "    - type: Text\n"
            << indent << "      text: \"crate " << i << "\"\n"
            << indent << "    - type: BenchCrate\n"
            << indent << "      value: " << i << "\n"
            << indent << "      speed: 0.5\n"
            << indent << "      label: " << name << "\n"
            << indent << "      owner: /" << root << "\n";
    };
    out << "objects:\n";
    int n = 0;
    for (int r = 0; r < roots; ++r) {
        std::string root = "Stack" + std::to_string(r);
        object("  ", root, root, n++);
        out << "    children:\n";
        for (int c = 0; c < 9; ++c) object("      ", "Crate" + std::to_string(c), root, n++);
    }
    return dir;
}

// Loading a 5,000-object scene file (each load replaces the one before): "objects_per_ms".
void BM_LoadSceneFileOf5000Objects(benchmark::State& state) {
    setUpWithBenchTypes();
    World::get().reset();
    constexpr int kRoots = 500, kObjects = kRoots * 10;
    const std::string savedDir = scenesDir();
    std::filesystem::path dir = writeLargeScene(kRoots);
    setScenesDir(dir.string());
    std::string error;
    double total = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        if (!World::get().loadSceneNow("Large", error)) state.SkipWithError(error.c_str());
        total += bench::secondsSince(start);
    }
    state.counters["objects_per_ms"] = kObjects * static_cast<double>(state.iterations()) / (total * 1e3);
    World::get().reset();
    setScenesDir(savedDir);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LoadSceneFileOf5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace o17
