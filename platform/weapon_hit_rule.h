// SPDX-License-Identifier: MIT
// The weapon hit rule: the game's own reaction to what the first cast of a player's shot hits. The
// first-person package runs it after its own damage handling; the game installs it at start-up, so the
// package never needs to know the game's classes.
#pragma once

namespace o17 {

struct RaycastHit;

/// The rule: called with the hit of the first cast of a shot, on the main thread.
using WeaponHitRule = void (*)(const RaycastHit& hit);

/// Installs the rule (null removes it). Call at start-up, before the first shot.
void setWeaponHitRule(WeaponHitRule rule);
/// Runs the installed rule for `hit`; nothing happens while none is installed.
void runWeaponHitRule(const RaycastHit& hit);

}  // namespace o17
