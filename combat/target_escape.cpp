// SPDX-License-Identifier: MIT
// TargetEscape: the target's walk to where it gets away.
#include "combat/target_escape.h"

#include "common/level_session.h"
#include "platform/animation.h"
#include "platform/time.h"

namespace o17 {

// Walks the target to its goal after a delay and then loses the level. `onUpdate` waits for
// `startTime_`, checks for arrival and otherwise lets `walkTowards` take one step.
void TargetEscape::onStart() { startTime_ = Time::time() + startAfter; }

void TargetEscape::onUpdate() {
    // Looked up every frame, so without a goal the target simply stays where it is.
    GameObject* there = goal.get();
    if (escaped || !there || Time::time() < startTime_) return;
    Vec3 to = there->transform().position();
    if (math::distance(transform().position(), to) <= arriveRadius) {
        // Set before the loss is reported, so later frames return early and `lose` is called once.
        escaped = true;
        level_session::lose(reason);
        return;
    }
    walkTowards(to);
}

void TargetEscape::walkTowards(const Vec3& to) {
    if (!walking_) {
        walking_ = true;
        if (auto* animation = getComponent<Animation>()) animation->CrossFade(walkClip, 0.2f);
    }
    Vec3 here = transform().position();
    Vec3 level = Vec3(to.x, here.y, to.z);
    // Turns toward the goal at the target's own height, so he stays upright on slopes. Directly
    // above or below it no heading is left, and the old one is kept.
    if (math::length(level - here) > 1e-4f) transform().setRotation(math::lookRotation(level - here));
    transform().setPosition(math::moveTowards(here, to, speed * Time::deltaTime()));
}

void TargetEscape::bind(TypeBuilder<TargetEscape>& t) {
    t.field("goal", &TargetEscape::goal)
        .field("startAfter", &TargetEscape::startAfter)
        .field("speed", &TargetEscape::speed)
        .field("arriveRadius", &TargetEscape::arriveRadius)
        .field("reason", &TargetEscape::reason)
        .field("walkClip", &TargetEscape::walkClip)
        .state("escaped", &TargetEscape::escaped);
}

}  // namespace o17
