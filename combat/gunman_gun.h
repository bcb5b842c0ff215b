// SPDX-License-Identifier: MIT
// The gun of a chasing gunman. Its shots fly along the gun's backward axis and hurt only the
// friend: a hit on an object tagged "dntkill" takes 0.3 from the friend's health, and the first
// such hit in any half second plays the shot sound (the stored "ah0" is the guns' shared lock).
// Shots are paced by `firerate`, which moves on by `value` per shot from where it was, so a gun
// that has been idle fires at every request until it has caught up with game time.
//
// `enemyGun`, `enemyGun1` and `enemyGun2` are this one body with their own `instance`, one per
// gunman class.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

template <class Self>
class GunmanGun : public Behaviour {
public:
    static inline Handle<Self> instance;  ///< the gun of its class that started last
    ObjectRef muzzleflash;
    ObjectRef muzzlelight;
    Handle<AudioSource> firesound;
    float firerate = 0.25f;  ///< game time after which the next shot may go off
    float value = 0.1f;      ///< added to `firerate` by each shot
    float distance = 100.0f;

    /// One shot, unless game time has not passed `firerate` yet.
    void Shoot();
    /// The muzzle flash and light for 0.07 s.
    Routine shotEffect();
    /// The shot sound, holding the other guns' hit sounds back for 0.5 s.
    Routine delaysound();

    static void bind(TypeBuilder<Self>& t);

    void onStart() override;

private:
    void hit(GameObject& struck);
    void showMuzzle(bool on);
};

// The gun of the chasing gunman of class `chasenew2` (see `GunmanGun`).
class enemyGun : public GunmanGun<enemyGun> {};

// The gun of the chasing gunman of class `chasenew3` (see `GunmanGun`).
class enemyGun1 : public GunmanGun<enemyGun1> {};

// The gun of the chasing gunman of class `chasenew4` (see `GunmanGun`).
class enemyGun2 : public GunmanGun<enemyGun2> {};

}  // namespace o17
