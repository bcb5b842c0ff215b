// SPDX-License-Identifier: MIT
// Engine-internal: a loaded Detour navigation mesh with a query object for it.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace o17 {

class BakedNavMesh {
public:
    BakedNavMesh();
    ~BakedNavMesh();
    BakedNavMesh(const BakedNavMesh&) = delete;
    BakedNavMesh& operator=(const BakedNavMesh&) = delete;

    /// Takes baked tile data (from a bake or the cache). False, and empty, when Detour rejects it.
    bool load(const std::vector<unsigned char>& data);
    bool empty() const { return !mesh_; }
    int polygonCount() const;

    /// Nearest point on the mesh within a box of `halfExtents` around `p`.
    bool nearest(const Vec3& p, const Vec3& halfExtents, Vec3* out, uint64_t* poly = nullptr) const;
    /// Length of the shortest path from `a` to `b` (both snapped to the mesh); false without a path
    /// that reaches `b`.
    bool pathLength(const Vec3& a, const Vec3& b, float* length) const;
    /// Corners of the shortest path from `a` to `b`, both included; false without a path that reaches `b`.
    bool straightPath(const Vec3& a, const Vec3& b, std::vector<Vec3>& corners) const;

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const;

private:
    void release();
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace o17
