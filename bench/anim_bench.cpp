// SPDX-License-Identifier: MIT
// Animation: what posing a crowd of soldiers adds to a frame. Each figure is measured against a
// frame of the same soldiers standing still, in the same run.
#include "bench/bench_support.h"
#include "engine/core/world.h"
#include "platform/animation.h"
#include "platform/models.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace o17 {
namespace {

using bench::Clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSoldiers = 100;

/// Two crowds of soldiers, one still and one animated by `animate`, frames of each timed in turn
/// (the other crowd switched off). "ratio" = an animated frame / a still frame.
void crowd(benchmark::State& state, const std::function<void(GameObject&, int)>& animate,
           const std::function<void(GameObject&, int)>& drive) {
    bench::setUpEngine();
    World& world = World::get();
    world.reset();
    GameObject* still = createObject("Still");
    GameObject* moving = createObject("Moving");
    std::vector<GameObject*> animated;
    for (int i = 0; i < kSoldiers; ++i) {
        Models::buildSoldier("S", Models::kUniform, &still->transform());
        GameObject* s = Models::buildSoldier("A", Models::kUniform, &moving->transform());
        animate(*s, i);
        animated.push_back(s);
    }
    world.frame(kFrame);
    double stillTime = 0, movingTime = 0;
    int frame = 0;
    for (auto _ : state) {
        moving->setActive(false);
        still->setActive(true);
        Clock::time_point start = Clock::now();
        world.frame(kFrame);
        stillTime += bench::secondsSince(start);
        still->setActive(false);
        moving->setActive(true);
        for (int i = 0; i < kSoldiers; ++i) drive(*animated[static_cast<size_t>(i)], frame + i);
        start = Clock::now();
        world.frame(kFrame);
        movingTime += bench::secondsSince(start);
        ++frame;
    }
    state.counters["still_us"] = stillTime / static_cast<double>(state.iterations()) * 1e6;
    state.counters["animated_us"] = movingTime / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = movingTime / stillTime;
    world.reset();
}

void BM_FrameOf100CrossFadingSoldiersOverStill(benchmark::State& state) {
    crowd(
        state, [](GameObject& s, int) { s.addComponent<Animation>()->Play("Idle"); },
        [](GameObject& s, int n) {
            // Every soldier changes its mind every half second, as the scripted enemies do.
            s.getComponent<Animation>()->CrossFade((n / 30) % 2 ? "Run" : "fight a", 0.3f);
        });
}
BENCHMARK(BM_FrameOf100CrossFadingSoldiersOverStill)->Unit(benchmark::kMicrosecond);

void BM_FrameOf100ControlledSoldiersOverStill(benchmark::State& state) {
    crowd(
        state, [](GameObject& s, int) { s.addComponent<Animator>()->controller = "soldier"; },
        [](GameObject& s, int n) { s.getComponent<Animator>()->setInt("AnimState", (n / 30) % 4); });
}
BENCHMARK(BM_FrameOf100ControlledSoldiersOverStill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace o17
