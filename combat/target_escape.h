// SPDX-License-Identifier: MIT
// TargetEscape: a target that makes off. `startAfter` seconds of game time after it starts it walks
// straight to `goal` at `speed`; once there it has got away and the level is lost for `reason`. A
// target killed on the way is replaced by its body, which ends the walk with it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class TargetEscape : public Behaviour {
public:
    ObjectRef goal;
    float startAfter = 3.0f;
    float speed = 1.0f;  ///< metres per second of game time
    float arriveRadius = 0.5f;
    std::string reason = "The target got away";
    std::string walkClip = "walk";
    /// Set once the target has reached its goal.
    bool escaped = false;

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<TargetEscape>& t);

private:
    void walkTowards(const Vec3& to);

    float startTime_ = 0.0f;
    bool walking_ = false;
};

}  // namespace o17
