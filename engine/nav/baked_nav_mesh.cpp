#include "engine/nav/baked_nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

namespace o17 {

namespace {
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
}  // namespace

BakedNavMesh::BakedNavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

BakedNavMesh::~BakedNavMesh() { release(); }

void BakedNavMesh::release() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

bool BakedNavMesh::load(const std::vector<unsigned char>& data) {
    release();
    if (data.empty()) return false;
    // Detour owns the copy it is given and frees it with the mesh.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data.data(), data.size());
    mesh_ = dtAllocNavMesh();
    // Detour takes the data only when it accepts it.
    if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        release();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxSearchNodes))) {
        release();
        return false;
    }
    return true;
}

int BakedNavMesh::polygonCount() const {
    if (!mesh_) return 0;
    const dtNavMesh* m = mesh_;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

const dtQueryFilter& BakedNavMesh::filter() const { return *filter_; }

bool BakedNavMesh::nearest(const Vec3& p, const Vec3& halfExtents, Vec3* out, uint64_t* poly) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, filter_.get(), &ref, point)) || !ref)
        return false;
    if (out) *out = Vec3(point[0], point[1], point[2]);
    if (poly) *poly = ref;
    return true;
}

bool BakedNavMesh::pathLength(const Vec3& a, const Vec3& b, float* length) const {
    std::vector<Vec3> corners;
    if (!straightPath(a, b, corners)) return false;
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    if (length) *length = total;
    return true;
}

bool BakedNavMesh::straightPath(const Vec3& a, const Vec3& b, std::vector<Vec3>& corners) const {
    const Vec3 reach(2, 4, 2);
    Vec3 pa, pb;
    uint64_t ra = 0, rb = 0;
    if (!nearest(a, reach, &pa, &ra) || !nearest(b, reach, &pb, &rb)) return false;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtStatus s = query_->findPath(ra, rb, &pa.x, &pb.x, filter_.get(), path, &count, kMaxPathPolys);
    if (dtStatusFailed(s) || count == 0 || path[count - 1] != rb) return false;
    float straight[kMaxPathPolys * 3];
    int n = 0;
    query_->findStraightPath(&pa.x, &pb.x, path, count, straight, nullptr, nullptr, &n, kMaxPathPolys);
    corners.clear();
    for (int i = 0; i < n; ++i) corners.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    return true;
}

}  // namespace o17
