// SPDX-License-Identifier: MIT
// Implements the registration of the bullet camera types.
#include "packages/bullet_camera/register_types.h"

#include "platform/bullet_camera.h"
#include "platform/reflection.h"

namespace o17 {

void registerBulletCameraTypes() {
    Registry& r = Registry::get();
    r.add<HitReceiver>("HitReceiver");
    r.add<SniperBullet>("SniperBullet");
    r.add<BulletLauncher>("BulletLauncher");
    r.add<BulletCamera>("BulletCamera");
}

}  // namespace o17
