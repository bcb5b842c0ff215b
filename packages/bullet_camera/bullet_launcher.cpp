// SPDX-License-Identifier: MIT
// Implements BulletLauncher (platform/bullet_camera.h): sniper bullets fired from the muzzle along the aim.
#include "platform/bullet_camera.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace o17 {

// Makes bullets by copying a template object and sends them off. fire() aims along the muzzle and
// fireAt() from the muzzle to a point; both end in fireAlong(), which places the copy, gives it
// its damage and launches it. Without a muzzle, the launcher's own object takes that role.
void BulletLauncher::bind(TypeBuilder<BulletLauncher>& t) {
    t.field("bullet", &BulletLauncher::bullet)
        .field("muzzle", &BulletLauncher::muzzle)
        .field("damage", &BulletLauncher::damage)
        .op("Fire", &BulletLauncher::Fire)
        .op("FireAt", &BulletLauncher::FireAt);
}

SniperBullet* BulletLauncher::fire() {
    GameObject* from = muzzle.get() ? muzzle.get() : gameObject();
    return fireAlong(from->transform().forward());
}

SniperBullet* BulletLauncher::fireAt(const Vec3& target) {
    GameObject* from = muzzle.get() ? muzzle.get() : gameObject();
    return fireAlong(target - from->transform().position());
}

void BulletLauncher::Fire() { fire(); }
void BulletLauncher::FireAt(Vec3 target) { fireAt(target); }

SniperBullet* BulletLauncher::fireAlong(const Vec3& direction) {
    GameObject* original = bullet.get();
    if (!original || !original->getComponent<SniperBullet>()) {
        Debug::error(name() + ": BulletLauncher.bullet is not set to an object with a SniperBullet");
        return nullptr;
    }
    GameObject* from = muzzle.get() ? muzzle.get() : gameObject();
    // A target exactly at the muzzle gives a zero vector, which has no direction to look along, so
    // the muzzle's forward replaces it.
    Vec3 aim = math::length(direction) > 0.0f ? direction : from->transform().forward();
    GameObject* shot = instantiate(*original, from->transform().position(), math::lookRotation(aim));
    shot->setActive(true);  // the template may be kept switched off under the rifle
    auto* flying = shot->getComponent<SniperBullet>();
    flying->damage = damage;
    // Launching here means the caller gets a bullet that already has its velocity and origin; the
    // launch() in its onStart then returns at once.
    flying->launch();
    return flying;
}

}  // namespace o17
