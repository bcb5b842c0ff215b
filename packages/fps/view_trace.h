// SPDX-License-Identifier: MIT
// Casts of the player's weapons and use action: every hit along a ray, nearest first, leaving out
// the player's own colliders (the body capsule, the lean collider, anything the player carries).
#pragma once

#include "platform/physics.h"

#include <vector>

namespace o17::fps {

/// Hits of the ray from `origin` along `direction` within `range` on `layerMask`, nearest first,
/// without the colliders under `self` (null: none left out).
std::vector<RaycastHit> traceAll(const Vec3& origin, const Vec3& direction, float range, unsigned layerMask,
                                 const GameObject* self);
/// The nearest of those hits; false when there is none.
bool traceFirst(const Vec3& origin, const Vec3& direction, float range, unsigned layerMask, const GameObject* self,
                RaycastHit& out);
/// True when `object` is `root` or lies under it.
bool isUnder(const GameObject* object, const GameObject* root);

}  // namespace o17::fps
