// SPDX-License-Identifier: MIT
// VehicleCatch: the vehicle stops and its driver gets out.
#include "combat/vehicle_catch.h"

#include "combat/waypoint_route.h"
#include "combat/wheel_mover.h"
#include "platform/animation.h"
#include "platform/time.h"

#include <algorithm>

namespace o17 {

// Stops the vehicle and moves its driver out beside it over a short time. `Catch` runs once: it
// halts the vehicle, notes the door position and the side, and shows the driver. `onUpdate` then
// slides him outward until `stepSeconds` is used up and switches him to the standing clip. Without
// a driver the vehicle still stops.
void VehicleCatch::Catch() {
    if (caught) return;
    caught = true;
    stopMoving();
    GameObject* man = driver.get();
    if (!man) return;
    // Kept in local space, so the step is measured along the driver's parent's axes whichever way
    // the vehicle faces.
    doorPosition_ = man->transform().localPosition;
    side_ = catcherSide();
    stepped_ = 0.0f;
    man->setActive(true);
    playDriverClip(walkClip);
}

void VehicleCatch::onUpdate() {
    GameObject* man = driver.get();
    if (!caught || !man || stepped_ >= stepSeconds) return;
    stepped_ = std::min(stepSeconds, stepped_ + Time::deltaTime());
    float done = stepSeconds > 0 ? stepped_ / stepSeconds : 1.0f;
    // Computed from the door position, not added to the last one, so errors do not build up. With
    // the defaults, 0.1 s of 0.4 s puts him 0.25 * 1.8 = 0.45 m out.
    man->transform().setLocalPosition(doorPosition_ + Vec3(side_ * stepOut * done, 0, 0));
    if (stepped_ >= stepSeconds) playDriverClip(standClip);
}

float VehicleCatch::catcherSide() const {
    GameObject* who = catcher.get();
    if (!who) return -1.0f;
    Vec3 toCatcher = who->transform().position() - transform().position();
    // The sign of the dot product tells the side; a catcher exactly ahead or behind counts as
    // right.
    return math::dot(toCatcher, transform().right()) >= 0 ? 1.0f : -1.0f;
}

void VehicleCatch::stopMoving() {
    if (auto* route = gameObject()->getComponent<waypointsnew>()) route->setEnabled(false);
    for (WheelMover* wheel : gameObject()->getComponentsInChildren<WheelMover>()) wheel->setEnabled(false);
}

// The driver must exist: both callers check him first.
void VehicleCatch::playDriverClip(const std::string& clip) {
    if (auto* animation = driver.get()->getComponent<Animation>()) animation->CrossFade(clip, 0.15f);
}

void VehicleCatch::bind(TypeBuilder<VehicleCatch>& t) {
    t.field("driver", &VehicleCatch::driver)
        .field("stepOut", &VehicleCatch::stepOut)
        .field("catcher", &VehicleCatch::catcher)
        .field("stepSeconds", &VehicleCatch::stepSeconds)
        .field("walkClip", &VehicleCatch::walkClip)
        .field("standClip", &VehicleCatch::standClip)
        .state("caught", &VehicleCatch::caught)
        .op("Catch", &VehicleCatch::Catch);
}

}  // namespace o17
