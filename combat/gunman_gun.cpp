// SPDX-License-Identifier: MIT
// The chasing gunmen's guns: their shots, muzzle flash and sound.
#include "combat/gunman_gun.h"

#include "combat/friend_health.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/physics.h"
#include "platform/store.h"
#include "platform/time.h"

namespace o17 {
namespace {

// Fires by ray: `Shoot` checks the time, casts the ray, lets `hit` deal with what was struck and
// then starts the flash, whether or not anything was hit. Sound and damage come only from striking
// the friend. The gun classes share one stored value as a sound lock and lower the same
// `friendHealth` instance.
const char* const kFriendTag = "dntkill";
constexpr float kFriendDamage = 0.3f;
constexpr float kMuzzleSeconds = 0.07f;
constexpr float kSoundLockSeconds = 0.5f;
constexpr int kSoundFree = 1;
constexpr int kSoundHeld = 0;

}  // namespace

template <class Self>
void GunmanGun<Self>::bind(TypeBuilder<Self>& t) {
    using G = GunmanGun<Self>;
    t.field("instance", &G::instance)
        .field("muzzleflash", &G::muzzleflash)
        .field("muzzlelight", &G::muzzlelight)
        .field("firesound", &G::firesound)
        .field("firerate", &G::firerate)
        .field("value", &G::value)
        .field("distance", &G::distance)
        .op("Shoot", &G::Shoot)
        .op("shotEffect", &G::shotEffect)
        .op("delaysound", &G::delaysound);
}

template <class Self>
void GunmanGun<Self>::onStart() {
    // The lock is a stored value, so a sound routine cut off during its wait would leave it held;
    // each gun's start frees it again.
    Store::setInt(keys::kAh0, kSoundFree);
    instance = static_cast<Self*>(this);
    firesound = getComponent<AudioSource>();
}

template <class Self>
void GunmanGun<Self>::Shoot() {
    if (Time::time() <= firerate) return;
    // Adding to the old threshold lets an idle gun catch up: at time 1.0 with `firerate` still
    // 0.25, eight requests in a row fire before it reaches 1.05.
    firerate += value;
    RaycastHit struck;
    if (Physics::raycast(transform().position(), -transform().forward(), &struck, distance) && struck.transform)
        hit(*struck.transform->gameObject());
    startRoutine(shotEffect(), "shotEffect");
}

template <class Self>
void GunmanGun<Self>::hit(GameObject& struck) {
    if (!struck.compareTag(kFriendTag)) {
        // Ends a flash still lit from an earlier shot; `Shoot` starts a new one afterwards.
        showMuzzle(false);
        return;
    }
    // The lock holds back only the sound. Each hit still does damage, so 334 hits use up a health
    // of 100.
    if (Store::getInt(keys::kAh0) == kSoundFree) startRoutine(delaysound(), "delaysound");
    if (friendHealth* friendly = friendHealth::instance.get()) friendly->health -= kFriendDamage;
}

template <class Self>
Routine GunmanGun<Self>::shotEffect() {
    showMuzzle(true);
    co_await wait(kMuzzleSeconds);
    showMuzzle(false);
}

template <class Self>
Routine GunmanGun<Self>::delaysound() {
    // Taken before the sound and the wait, so a hit by another gun meanwhile finds the lock held
    // and starts no second routine.
    Store::setInt(keys::kAh0, kSoundHeld);
    if (AudioSource* sound = firesound.get()) sound->Play();
    co_await wait(kSoundLockSeconds);
    Store::setInt(keys::kAh0, kSoundFree);
}

template <class Self>
void GunmanGun<Self>::showMuzzle(bool on) {
    switchObject(muzzleflash, on);
    switchObject(muzzlelight, on);
}

template class GunmanGun<enemyGun>;
template class GunmanGun<enemyGun1>;
template class GunmanGun<enemyGun2>;

}  // namespace o17
