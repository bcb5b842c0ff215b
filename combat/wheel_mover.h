// SPDX-License-Identifier: MIT
// Spins its object (a wheel) about its own x, y and/or z axis by a fixed angle every frame, so
// the spin rate follows the frame rate.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class WheelMover : public Behaviour {
public:
    float turnSpeed = 10.0f;  ///< degrees per frame
    bool X = false;
    bool Y = false;
    bool Z = false;
    float direction = 1.0f;   ///< sign and scale of the spin

    static void bind(TypeBuilder<WheelMover>& t);

    void onUpdate() override;
};

}  // namespace o17
