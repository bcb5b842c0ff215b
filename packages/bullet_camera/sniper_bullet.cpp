// SPDX-License-Identifier: MIT
// Implements SniperBullet (platform/bullet_camera.h): a sniper bullet in flight.
#include "platform/bullet_camera.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {

// Flies a bullet in straight steps and tells the receivers on the struck object about the hit.
// launch() fixes the origin and starting velocity, onUpdate advances the flight through fly(), and
// finish() ends it after a hit or at maxLifetime. Each step casts a line from the old position to
// the new one, so a fast bullet does not jump over a thin collider between two frames.
void SniperBullet::bind(TypeBuilder<SniperBullet>& t) {
    t.field("damage", &SniperBullet::damage)
        .field("hitForce", &SniperBullet::hitForce)
        .field("speed", &SniperBullet::speed)
        .field("gravityScale", &SniperBullet::gravityScale)
        .field("maxLifetime", &SniperBullet::maxLifetime)
        .field("layerMask", &SniperBullet::layerMask)
        .field("followWithCamera", &SniperBullet::followWithCamera)
        .state("shotOrigin", &SniperBullet::shotOrigin)
        .op("launch", &SniperBullet::launch);
}

void SniperBullet::launch() {
    // The launcher, the bound operation and onStart can all call this; only the first call counts,
    // since a repeat would reset origin and velocity in mid-flight.
    if (launched_) return;
    launched_ = true;
    shotOrigin = transform().position();
    velocity_ = transform().forward() * speed;
    if (followWithCamera)
        if (BulletCamera* camera = BulletCamera::instance.get()) camera->follow(*this);
}

Vec3 SniperBullet::forward() const { return launched_ ? math::normalized(velocity_) : transform().forward(); }

void SniperBullet::onStart() { launch(); }

void SniperBullet::onUpdate() {
    if (finished_) return;
    if (fly(Time::deltaTime())) finish();
}

bool SniperBullet::fly(float dt) {
    if (dt <= 0.0f) return false;
    age_ += dt;
    Vec3 from = transform().position();
    // Gravity changes the velocity before the move uses it: with gravity at -9.81 and a scale of
    // 1, a 0.1 s step adds -0.981 to the vertical speed and so about -0.098 to the height.
    velocity_ += Physics::gravity() * gravityScale * dt;
    Vec3 to = from + velocity_ * dt;
    RaycastHit hit;
    if (Physics::linecast(from, to, &hit, static_cast<unsigned>(layerMask))) {
        transform().setPosition(hit.point);
        deliverHit(hit);
        return true;
    }
    transform().setPosition(to);
    if (math::length(velocity_) > 0.0f) transform().setRotation(math::lookRotation(velocity_));
    // Age is tested after the cast, so the last step can still hit.
    return age_ >= maxLifetime;
}

void SniperBullet::deliverHit(const RaycastHit& hit) {
    GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!struck) return;
    // Receivers may remove or deactivate the struck object; the hit still goes to each of them once.
    std::vector<Handle<HitReceiver>> receivers;
    for (HitReceiver* r : struck->getComponents<HitReceiver>()) receivers.emplace_back(r);
    for (const Handle<HitReceiver>& r : receivers)
        if (HitReceiver* receiver = r.get(); receiver && receiver->enabled()) receiver->onHit(hit, *this);
}

void SniperBullet::finish() {
    finished_ = true;
    // The camera reads the bullet's position in flightEnded, so it must be told before the object
    // is destroyed.
    if (BulletCamera* camera = BulletCamera::instance.get()) camera->flightEnded(*this);
    destroy(gameObject());
}

}  // namespace o17
