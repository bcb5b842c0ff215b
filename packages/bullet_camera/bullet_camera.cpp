// SPDX-License-Identifier: MIT
// Implements BulletCamera (platform/bullet_camera.h): the view that follows a sniper bullet in slowed time.
#include "platform/bullet_camera.h"
#include "platform/time.h"

namespace o17 {

Handle<BulletCamera> BulletCamera::instance;

void BulletCamera::bind(TypeBuilder<BulletCamera>& t) {
    t.field("view", &BulletCamera::view)
        .field("shooterView", &BulletCamera::shooterView)
        .field("slowTimeScale", &BulletCamera::slowTimeScale)
        .field("followOffset", &BulletCamera::followOffset)
        .field("holdAfterHit", &BulletCamera::holdAfterHit)
        .state("following", &BulletCamera::following)
        .field("instance", &BulletCamera::instance)
        .op("ReturnToShooter", &BulletCamera::ReturnToShooter);
}

void BulletCamera::onCreate() { instance = this; }

void BulletCamera::follow(SniperBullet& bullet) {
    if (!isActiveAndEnabled()) return;
    // A hold left over from the last shot would otherwise end this flight's view midway. The time
    // scale is saved only when not already following, or the slowed value would be kept as the
    // normal one.
    if (holdRoutine_) stopRoutine(holdRoutine_);
    holdRoutine_ = 0;
    if (!following) scaleBefore_ = Time::timeScale();
    following = true;
    bullet_ = &bullet;
    Time::setTimeScale(slowTimeScale);
    if (GameObject* own = shooterView.get()) own->setActive(false);
    if (GameObject* v = view.get()) v->setActive(true);
    placeBehind(bullet);
}

void BulletCamera::flightEnded(const SniperBullet& bullet) {
    // The end of any other bullet is ignored, so just the one followed last can start the hold.
    if (!following || bullet_.get() != &bullet) return;
    if (GameObject* v = view.get()) v->transform().lookAt(bullet.transform().position());
    bullet_ = nullptr;
    holdRoutine_ = startRoutine(holdThenReturn(), "holdThenReturn");
}

Routine BulletCamera::holdThenReturn() {
    // Real time: the slowed (or, after a pause, stopped) game time must not stretch the hold.
    co_await waitRealtime(holdAfterHit);
    holdRoutine_ = 0;
    ReturnToShooter();
}

// Does nothing unless following, so the hold, onDisable and an outside call can overlap without
// restoring twice.
void BulletCamera::ReturnToShooter() {
    if (!following) return;
    following = false;
    bullet_ = nullptr;
    if (GameObject* v = view.get()) v->setActive(false);
    if (GameObject* own = shooterView.get()) own->setActive(true);
    // Whoever changed the time scale during the flight (a pause, the end of the level) keeps it.
    if (Time::timeScale() == slowTimeScale) Time::setTimeScale(scaleBefore_);
}

void BulletCamera::onLateUpdate() {
    if (SniperBullet* b = bullet_.get()) placeBehind(*b);
}

void BulletCamera::onDisable() {
    holdRoutine_ = 0;
    ReturnToShooter();
}

void BulletCamera::placeBehind(const SniperBullet& bullet) {
    GameObject* v = view.get();
    if (!v) return;
    const Transform& b = bullet.transform();
    Quat along = math::lookRotation(bullet.forward());
    v->transform().setPosition(b.position() + along * followOffset);
    v->transform().lookAt(b.position() + bullet.forward());
}

}  // namespace o17
