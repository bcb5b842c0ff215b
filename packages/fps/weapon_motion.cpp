// SPDX-License-Identifier: MIT
// Implements the held weapon's kick and reload motion (packages/fps/weapon_motion.h).
#include "packages/fps/weapon_motion.h"

#include <algorithm>
#include <cmath>

namespace o17::fps {

namespace {
/// Seconds a shot's kick takes to settle, and its time constant.
constexpr float kKickTime = 0.25f, kKickTau = 0.05f;
/// The kick of a weapon with a recoil of 1 degree: metres back, metres up, degrees of muzzle rise.
constexpr float kKickBack = 0.035f, kKickUp = 0.008f, kKickRise = 4.0f;
/// Heavier guns kick harder, within these bounds.
constexpr float kKickScaleMin = 0.4f, kKickScaleMax = 2.5f;
/// The reload: metres down and back, degrees of tilt and roll at its deepest.
constexpr float kReloadDrop = 0.09f, kReloadBack = 0.03f, kReloadTilt = 18.0f, kReloadRoll = 30.0f;
/// The new magazine goes in over this share of the reload, with a small jolt.
constexpr float kSeatStart = 0.55f, kSeatLength = 0.15f, kSeatJolt = 0.015f;

void addKick(const WeaponBehaviour& w, float now, HeldPose& pose) {
    float since = now - w.shootStartTime;
    if (since < 0.0f || since >= kKickTime) return;
    float strength = std::clamp(w.recoilUp, kKickScaleMin, kKickScaleMax);
    float k = math::exp(-since / kKickTau) * (1.0f - since / kKickTime) * strength;
    pose.offset += Vec3(0, kKickUp * k, -kKickBack * k);
    pose.angles.x -= kKickRise * k;
}

void addReload(const WeaponBehaviour& w, HeldPose& pose) {
    if (!w.reloading) return;
    float p = w.reloadProgress();
    float deep = math::sin(math::kPi * p);
    pose.offset += Vec3(0, -kReloadDrop * deep, -kReloadBack * deep);
    pose.angles += Vec3(kReloadTilt * deep, 0, kReloadRoll * deep);
    float seat = (p - kSeatStart) / kSeatLength;
    if (seat > 0.0f && seat < 1.0f) pose.offset.y += kSeatJolt * math::sin(math::kPi * seat);
}
}  // namespace

HeldPose heldPose(const WeaponBehaviour& weapon, float now) {
    HeldPose pose;
    addKick(weapon, now, pose);
    addReload(weapon, pose);
    return pose;
}

}  // namespace o17::fps
