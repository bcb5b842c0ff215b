// SPDX-License-Identifier: MIT
// The player camera in third person, where every frame sweeps its line-of-sight sphere through the
// level's colliders, against the walker's update in the same run, both inside the headless game scene
// of level 2 (the valley road, with its companion). "camera_share_of_frame" = the camera's update over
// the level's whole simulated frame (goal: at most 5 %); "camera_over_walker" = camera / walker.
#include "app/harness/briefing_start.h"
#include "bench/bench_support.h"
#include "camera/camera_control.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace o17 {
namespace {

using bench::Clock;
constexpr float kFrame = 1.0f / 60.0f;

double microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

/// The game scene of level 2 with the camera backed out in third person; null when it does not load.
CameraControl* thirdPersonInLevel2(std::string& error) {
    bench::setUpEngine();
    setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    World::get().reset();
    Store::setInt("level", 2);
    if (!World::get().loadSceneNow("GamePlay", error)) return nullptr;
    for (int i = 0; i < 5; ++i) World::get().frame(kFrame);
    // The briefing holds the level until START; a held level would not move the camera.
    if (Button* start = app::briefingStartButton()) start->press();
    World::get().frame(kFrame);
    Input::tap(InputNames::kCameraToggle);
    for (int i = 0; i < 120; ++i) World::get().frame(kFrame);
    auto* camera = findObjectOfType<CameraControl>();
    if (camera && !camera->thirdPersonActive) error = "the camera did not go to third person";
    return camera;
}

void BM_CameraUpdateBesideWalker(benchmark::State& state) {
    std::string error;
    CameraControl* camera = thirdPersonInLevel2(error);
    if (!camera || !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    FpsWalker* walker = camera->WalkerComponent.get();
    // Walking makes the camera follow (the pivot placed every frame) rather than orbit an idle player.
    Input::setAxis(InputNames::kVertical, 0.3f);
    double cameraUs = 0, walkerUs = 0, frameUs = 0;
    long frames = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        World::get().frame(kFrame);
        frameUs += microseconds(start);
        // Each update once more, after the frame: the same work the frame did, timed on its own.
        start = Clock::now();
        camera->onUpdate();
        cameraUs += microseconds(start);
        start = Clock::now();
        walker->onUpdate();
        walkerUs += microseconds(start);
        ++frames;
    }
    double n = static_cast<double>(frames);
    state.counters["camera_us"] = cameraUs / n;
    state.counters["walker_us"] = walkerUs / n;
    state.counters["frame_us"] = frameUs / n;
    state.counters["camera_share_of_frame"] = cameraUs / frameUs;
    state.counters["camera_over_walker"] = cameraUs / walkerUs;
    Input::reset();
    World::get().reset();
}
BENCHMARK(BM_CameraUpdateBesideWalker)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace o17
