// SPDX-License-Identifier: MIT
// Implements HitReceiver (platform/bullet_camera.h): the base of what reacts to sniper-bullet hits.
#include "platform/bullet_camera.h"

#include "platform/audio.h"
#include "platform/scene.h"

namespace o17 {
namespace {
// Answers a bullet's strike with a sound, an effect and a push. onHit, called from
// SniperBullet::deliverHit, plays the clip through addHitAudio and leaves the effect and the push
// to standardHit. Sound and effect live on objects of their own with a timed removal, so this
// component need not keep track of them.
constexpr float kHitAudibleMetres = 150.0f;  // a bullet striking farther away is not heard
constexpr float kSoundTail = 0.1f;           // seconds kept after the clip so it is not cut short
}  // namespace

void HitReceiver::bind(TypeBuilder<HitReceiver>& t) {
    t.field("RootObject", &HitReceiver::RootObject)
        .field("hitSound", &HitReceiver::hitSound)
        .field("impactEffect", &HitReceiver::impactEffect)
        .field("impactLifetime", &HitReceiver::impactLifetime);
}

GameObject* HitReceiver::rootObject() const {
    if (GameObject* set = RootObject.get()) return set;
    return transform().root()->gameObject();
}

void HitReceiver::addHitAudio(const Vec3& point) {
    if (hitSound.empty()) return;
    GameObject* sound = createObject("Hit Audio");
    sound->transform().setPosition(point);
    auto* source = sound->addComponent<AudioSource>();
    source->spatialBlend = 1.0f;
    source->rolloffMode = 1;
    source->maxDistance = kHitAudibleMetres;
    source->PlayOneShot(hitSound);
    // The object outlives its clip by the tail: a clip of 0.8 s is removed after 0.9 s.
    destroy(sound, AudioClips::length(hitSound) + kSoundTail);
}

void HitReceiver::onHit(const RaycastHit& hit, SniperBullet& bullet) {
    addHitAudio(hit.point);
    standardHit(hit, bullet);
}

void HitReceiver::standardHit(const RaycastHit& hit, const SniperBullet& bullet) {
    if (GameObject* effect = impactEffect.get()) {
        // A zero normal gives no direction to face, so the effect is turned back against the
        // bullet's flight.
        Vec3 facing = math::length(hit.normal) > 0.0f ? hit.normal : -bullet.forward();
        GameObject* placed = instantiate(*effect, hit.point, math::lookRotation(facing));
        destroy(placed, impactLifetime);
    }
    // The struck body gets one impulse along the flight, scaled by hitForce. Kinematic bodies are
    // left out because forces do not move them.
    if (Rigidbody* body = hit.rigidbody; body && !body->isKinematic)
        body->addForce(bullet.forward() * static_cast<float>(bullet.hitForce), ForceMode::Impulse);
}

}  // namespace o17
