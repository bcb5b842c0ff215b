// SPDX-License-Identifier: MIT
// The loading step before the game scene.
#include "flow/loading_scene.h"

#include "platform/device.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {

void LoadingScene::onStart() {
    Time::setTimeScale(1.0f);
    Device::startActivityIndicator();
    SceneManager::load("GamePlay");
}

}  // namespace o17
