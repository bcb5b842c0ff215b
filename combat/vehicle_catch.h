// SPDX-License-Identifier: MIT
// VehicleCatch: a vehicle run down by the player. `Catch` stops it where it is (its route mover and
// its wheels) and its driver, a figure hidden in the cab until then, steps out beside it and gives
// himself up. A level wires `Catch` beside its objective's call, so the catch is seen before the
// level-complete panel comes up.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class VehicleCatch : public Behaviour {
public:
    /// The driver: a child of the vehicle standing at its door, switched off until the catch.
    ObjectRef driver;
    /// How far he steps out sideways, in metres.
    float stepOut = 1.8f;
    /// Who caught it: the driver gets out on that one's side, where he is seen (unset: the left).
    ObjectRef catcher;
    /// Seconds of game time the step takes (short: the level-complete panel holds the world 0.5 s
    /// after the objective is met).
    float stepSeconds = 0.4f;
    /// The clips he walks out with and then stands in.
    std::string walkClip = "walk";
    std::string standClip = "Idle";
    /// Set by the catch; a second one does nothing.
    bool caught = false;

    void Catch();
    void onUpdate() override;

    static void bind(TypeBuilder<VehicleCatch>& t);

private:
    void stopMoving();
    void playDriverClip(const std::string& clip);

    /// The vehicle's own x direction, signed toward the catcher.
    float catcherSide() const;

    Vec3 doorPosition_{0, 0, 0};
    float side_ = -1.0f;
    float stepped_ = 0.0f;  ///< seconds of the step taken so far
};

}  // namespace o17
