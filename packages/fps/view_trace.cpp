// SPDX-License-Identifier: MIT
// Implements the view trace: the player's weapon and use casts, leaving out the player's own colliders.
#include "packages/fps/view_trace.h"

#include <algorithm>

namespace o17::fps {

// Casts a ray and keeps the hits that do not belong to the caller. The isUnder function climbs the
// parent links, and traceAll uses it to drop colliders under self before sorting the rest by
// distance. The nearest entry of that list is what traceFirst hands back.
bool isUnder(const GameObject* object, const GameObject* root) {
    if (!root) return false;
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

std::vector<RaycastHit> traceAll(const Vec3& origin, const Vec3& direction, float range, unsigned layerMask,
                                 const GameObject* self) {
    std::vector<RaycastHit> hits;
    // The negated test also turns away a NaN range.
    if (!(range > 0.0f) || math::length(direction) <= 0.0f) return hits;
    for (const RaycastHit& hit : Physics::raycastAll(origin, direction, range, layerMask))
        if (hit.collider && !isUnder(hit.collider->gameObject(), self)) hits.push_back(hit);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool traceFirst(const Vec3& origin, const Vec3& direction, float range, unsigned layerMask, const GameObject* self,
                RaycastHit& out) {
    std::vector<RaycastHit> hits = traceAll(origin, direction, range, layerMask, self);
    if (hits.empty()) return false;
    // Written only on a hit; after a false return the caller's value is unchanged.
    out = hits.front();
    return true;
}

}  // namespace o17::fps
