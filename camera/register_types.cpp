// SPDX-License-Identifier: MIT
// Registers the camera room's types.
#include "camera/register_types.h"

#include "camera/camera_control.h"
#include "camera/player_follower.h"
#include "platform/reflection.h"

namespace o17 {

void registerCameraTypes() {
    Registry& r = Registry::get();
    r.add<CameraControl>("CameraControl");
    r.add<PlayerFollower>("PlayerFollower");
}

}  // namespace o17
