// SPDX-License-Identifier: MIT
// Implements Camera (platform/camera.h): the enabled cameras and which of them is the main one.
#include "platform/camera.h"

#include <algorithm>
#include <vector>

namespace o17 {

namespace {
/// Enabled cameras, the latest last.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::bind(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("isMain", &Camera::isMain);
}

Camera* Camera::main() {
    const auto& list = enabledCameras();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isMain) return *it;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->compareTag("MainCamera")) return *it;
    return nullptr;
}

void Camera::onEnable() {
    std::erase(enabledCameras(), this);
    enabledCameras().push_back(this);
}

void Camera::onDisable() { std::erase(enabledCameras(), this); }
void Camera::onDestroy() { std::erase(enabledCameras(), this); }

}  // namespace o17
