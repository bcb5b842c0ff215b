// SPDX-License-Identifier: MIT
// Engine-internal: the input of a navigation mesh bake, and how it is keyed in the cache.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <vector>

namespace o17 {

/// World-space triangles to bake from.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    /// An oriented box given by its local-to-world matrix and local half extents.
    void addBox(const Mat4& toWorld, const Vec3& localCenter, const Vec3& halfExtents);
};

/// What the agents the mesh is baked for can do.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  ///< degrees
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    /// The part of the world baked (the level's ground, else the largest level there may be):
    /// geometry outside it is left out.
    Vec3 areaMin{-kMaxHalfExtent, -kMaxDepth, -kMaxHalfExtent};
    Vec3 areaMax{kMaxHalfExtent, kMaxDepth, kMaxHalfExtent};
    /// Columns of the bake's voxel grid at most, which bounds its memory: a bigger area is baked
    /// with cells as much coarser as it takes.
    long long maxGridColumns = 2048LL * 2048LL;

    static constexpr float kMaxHalfExtent = 2048.0f;
    static constexpr float kMaxDepth = 800.0f;
};

/// A hash of the geometry and the settings: equal inputs give equal meshes.
uint64_t navInputHash(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace o17
