// SPDX-License-Identifier: MIT
// ReturnFire: a target that shoots back at the player. From `firstShot` seconds of game time after
// it starts, and every `interval` seconds after that, it fires at the player: the shot is heard
// at the target and takes `damage` from the player's health. A sniper who does not take him in
// time is killed. It ends with its object (a target killed is replaced by its body).
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class ReturnFire : public Behaviour {
public:
    /// The player's object (its first-person player takes the damage).
    ObjectRef player;
    float firstShot = 10.0f;
    float interval = 5.0f;
    float damage = 30.0f;
    std::string shotClip = "sniper_shot";
    /// Shots fired so far.
    int shots = 0;

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<ReturnFire>& t);

private:
    void fire();

    float nextShot_ = 0.0f;
};

}  // namespace o17
