// SPDX-License-Identifier: MIT
// A companion that walks after the player: within `followRange` it turns towards the player and walks
// forward under gravity with its walk clip; once it has come close it stops for good with its idle
// clip. It sits on an object with a CharacterController and an Animation (the clip player).
#pragma once

#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class PlayerFollower : public Behaviour {
public:
    Handle<CharacterController> controller;  ///< the follower's own character mover (taken on start)
    Vec3 moveDirection{0, 0, 0};             ///< movement per second, world space, with the vertical speed
    float maxForwardSpeed = 6.0f;            ///< the walk is 10 × this, metres per second
    float gravity = 20.0f;                   ///< downward acceleration, metres per second squared
    std::string Idle;                        ///< clip shown when standing
    std::string Walk;                        ///< clip shown when walking
    ObjectRef targetPlayer;                  ///< the object whose transform is followed
    int followRange = 20;                    ///< greatest distance (metres) at which it follows
    bool isNear = false;                     ///< came within 5 m once; never cleared

    void onStart() override;
    void onFixedUpdate() override;

    static void bind(TypeBuilder<PlayerFollower>& t);

private:
    void followStep(const Vec3& target, float dt);
    void turnTowards(const Vec3& target, float dt);
    /// Shows `clip` (once, played again every step while it is the clip in force).
    void showClip(const std::string& clip);
};

}  // namespace o17
