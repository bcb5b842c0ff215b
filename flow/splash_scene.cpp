// SPDX-License-Identifier: MIT
// The splash scene's way on to the level selection.
#include "flow/splash_scene.h"

#include "flow/level_selection.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {

namespace {
constexpr float kSplashSeconds = 3.0f;
}

void SplashScene::onStart() {
    // The routine waits in game time, so a scale still at 0 would keep the wait from ending.
    Time::setTimeScale(1.0f);
    LevelSelection::startDialog();
    startRoutine(lateStart(), "lateStart");
}

Routine SplashScene::lateStart() {
    co_await wait(kSplashSeconds);
    SceneManager::load("LevelSelection");
}

void SplashScene::bind(TypeBuilder<SplashScene>& t) { t.op("lateStart", &SplashScene::lateStart); }

}  // namespace o17
