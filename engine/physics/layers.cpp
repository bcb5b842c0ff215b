// SPDX-License-Identifier: MIT
// Layer bits and bounds: the parts of platform/physics.h that need no world.
#include "platform/physics.h"

namespace o17 {

bool Bounds::contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

namespace Physics {
unsigned layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
}  // namespace Physics

}  // namespace o17
