// SPDX-License-Identifier: MIT
// Engine-internal: the six planes of a view-projection's clip volume, for telling whether a
// bounding sphere can show in it at all.
#pragma once

#include "platform/math.h"

#include <array>

namespace o17::render {

struct Frustum {
    std::array<Vec4, 6> planes;  ///< x, y, z: inward normal of unit length; w: offset

    explicit Frustum(const Mat4& viewProj) {
        Mat4 m = glm::transpose(viewProj);  // rows of the matrix as columns
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool touches(const Vec3& center, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace o17::render
