// Short-lived visual effects: a muzzle flash at a gun's barrel and the blast of an explosion.
// The window draws them for their life in game time (they freeze with it); headless they are
// counted only.
#pragma once

#include "platform/math.h"

namespace o17::Effects {

/// A flash at `position` (world) pointing along `direction`, for 0.06 s.
void muzzleFlash(const Vec3& position, const Vec3& direction);
/// A blast of `radius` metres at `position` (world), for 0.9 s.
void explosion(const Vec3& position, float radius = 4.0f);
/// Effects still alive now.
int activeCount();
/// Removes every effect (a scene load drops those of the old scene by itself).
void clear();

}  // namespace o17::Effects
