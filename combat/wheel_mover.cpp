// SPDX-License-Identifier: MIT
// The wheel that spins by a fixed angle every frame.
#include "combat/wheel_mover.h"

namespace o17 {

void WheelMover::bind(TypeBuilder<WheelMover>& t) {
    t.field("turnSpeed", &WheelMover::turnSpeed)
        .field("X", &WheelMover::X)
        .field("Y", &WheelMover::Y)
        .field("Z", &WheelMover::Z)
        .field("direction", &WheelMover::direction);
}

void WheelMover::onUpdate() {
    float angle = turnSpeed * direction;
    // One axis after the other, each about the object's own axis as the previous turn left it.
    if (X) transform().rotate(Vec3(angle, 0.0f, 0.0f));
    if (Y) transform().rotate(Vec3(0.0f, angle, 0.0f));
    if (Z) transform().rotate(Vec3(0.0f, 0.0f, angle));
}

}  // namespace o17
