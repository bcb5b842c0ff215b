// SPDX-License-Identifier: MIT
// Implements BakedNavMesh: a loaded Detour navigation mesh with its query object.
#include "engine/nav/baked_nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace o17 {

namespace {
// Limits how far one path search can spread. A search that runs out of nodes gives a partial path,
// which straightPath rejects.
constexpr int kMaxSearchNodes = 4096;
// Sizes the stack arrays in straightPath, for the polygons of a path and for its corners.
constexpr int kMaxPathPolys = 512;

/// The parts of one tile's data, where Detour lays them out (each part starts on four bytes).
struct TileLayout {
    // The pointers lead into the caller's bytes and own nothing, so they are valid only as long as
    // that buffer.
    const dtMeshHeader* header = nullptr;
    const float* verts = nullptr;
    const dtPoly* polys = nullptr;
    const dtPolyDetail* detailMeshes = nullptr;
    const float* detailVerts = nullptr;
    const unsigned char* detailTris = nullptr;
    const dtBVNode* bvTree = nullptr;
    const dtOffMeshConnection* offMeshCons = nullptr;
};

/// Lays out `size` bytes of tile data (4-byte aligned) as Detour will; false when the header's
/// counts do not fit the bytes.
bool layOut(const unsigned char* data, size_t size, TileLayout& t) {
    if (size < sizeof(dtMeshHeader)) return false;
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return false;
    // Must come before the conversion to size_t below, where a count of -1 would turn into a huge
    // number.
    for (int count : {h->polyCount, h->vertCount, h->maxLinkCount, h->detailMeshCount, h->detailVertCount,
                      h->detailTriCount, h->bvNodeCount, h->offMeshConCount})
        if (count < 0) return false;
    size_t at = 0;
    // Returns where the next part starts and moves on by its size rounded up to four: 10 bytes
    // take 12. The order of the calls below is the file layout and must match Detour's.
    auto part = [&](size_t bytes) {
        size_t start = at;
        at += (bytes + 3) & ~size_t(3);
        return data + start;
    };
    auto n = [](int count) { return static_cast<size_t>(count); };
    t.header = h;
    part(sizeof(dtMeshHeader));
    t.verts = reinterpret_cast<const float*>(part(sizeof(float) * 3 * n(h->vertCount)));
    t.polys = reinterpret_cast<const dtPoly*>(part(sizeof(dtPoly) * n(h->polyCount)));
    // The links are filled in by Detour itself, so their place is only stepped over.
    part(sizeof(dtLink) * n(h->maxLinkCount));
    t.detailMeshes = reinterpret_cast<const dtPolyDetail*>(part(sizeof(dtPolyDetail) * n(h->detailMeshCount)));
    t.detailVerts = reinterpret_cast<const float*>(part(sizeof(float) * 3 * n(h->detailVertCount)));
    t.detailTris = part(4 * n(h->detailTriCount));
    t.bvTree = reinterpret_cast<const dtBVNode*>(part(sizeof(dtBVNode) * n(h->bvNodeCount)));
    t.offMeshCons = reinterpret_cast<const dtOffMeshConnection*>(part(sizeof(dtOffMeshConnection) * n(h->offMeshConCount)));
    // The pointers set above may be read only if this is true. Spare bytes at the end are
    // accepted.
    return at <= size;
}

/// A detail triangle's corners are three different ones of its polygon's `corners`: Detour's
/// nearest point on a polygon looks only at edges between different corners and follows a null
/// edge when it finds none.
bool soundTriangle(const unsigned char* tri, int corners) {
    return tri[0] < corners && tri[1] < corners && tri[2] < corners && tri[0] != tri[1] && tri[1] != tri[2] &&
           tri[0] != tri[2];
}

/// The boundary flag of each of a detail triangle's three edges, in its fourth byte.
constexpr unsigned char kAnyBoundaryEdge = DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

/// The detail mesh `d` of polygon `p` is sound triangles, at least one edge of which is on the
/// polygon's boundary: the nearest point of a place off the polygon is looked for on those edges
/// alone, and without one Detour follows a null edge.
bool soundDetailMesh(const TileLayout& t, const dtPoly& p, const dtPolyDetail& d) {
    const dtMeshHeader& h = *t.header;
    if (p.vertCount < 3 || d.triCount == 0) return false;
    if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
        size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
        return false;
    bool boundary = false;
    for (size_t k = 0; k < d.triCount; ++k) {
        const unsigned char* tri = t.detailTris + (size_t(d.triBase) + k) * 4;
        if (!soundTriangle(tri, p.vertCount + d.vertCount)) return false;
        boundary = boundary || (tri[3] & kAnyBoundaryEdge) != 0;
    }
    return boundary;
}

/// Every index in the tile points inside it: Detour follows them without a check, so a damaged
/// tile that still carries a valid checksum would read (and write) out of its memory.
bool indicesInside(const TileLayout& t) {
    const dtMeshHeader& h = *t.header;
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.detailMeshCount < h.offMeshBase) return false;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = t.polys[i];
        if (p.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            bool inside = p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK);
            if (inside && p.neis[j] - 1 >= h.polyCount) return false;
        }
        // Detour treats a polygon of any kind but an off-mesh connection (a link between its two
        // ends) as ground, walked on through its detail mesh.
        if (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
            if (p.vertCount != 2) return false;
            continue;
        }
        if (p.getType() != DT_POLYTYPE_GROUND || i >= h.detailMeshCount) return false;
        // Its nearest point and height come from its area and its detail triangles.
        if (!soundDetailMesh(t, p, t.detailMeshes[i])) return false;
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        int index = t.bvTree[i].i;
        if (index >= h.polyCount || index < -(h.bvNodeCount - i)) return false;
    }
    for (int i = 0; i < h.offMeshConCount; ++i)
        if (t.offMeshCons[i].poly >= h.polyCount || t.polys[t.offMeshCons[i].poly].vertCount < 2) return false;
    return true;
}

/// Farther from the origin than any level reaches: squared distances between such places would
/// overflow a float, and Detour's nearest point, finding no edge nearer than the largest float,
/// follows a null edge.
constexpr float kMaxCoordinate = 1e6f;

/// Every coordinate is a number (on a not-a-number Detour's path funnel never moves on) within
/// kMaxCoordinate of the origin.
bool coordinatesBounded(const TileLayout& t) {
    const dtMeshHeader& h = *t.header;
    auto bounded = [](const float* v, size_t count) {
        return std::all_of(v, v + count, [](float f) { return std::fabs(f) <= kMaxCoordinate; });
    };
    bool offMeshBounded = std::all_of(t.offMeshCons, t.offMeshCons + h.offMeshConCount, [&](const dtOffMeshConnection& c) {
        return bounded(c.pos, 6) && std::isfinite(c.rad);
    });
    return bounded(h.bmin, 3) && bounded(h.bmax, 3) && std::isfinite(h.bvQuantFactor) && bounded(t.verts, 3 * size_t(h.vertCount)) &&
           bounded(t.detailVerts, 3 * size_t(h.detailVertCount)) && offMeshBounded;
}

/// Narrower than any level's ground. A query looks through every tile place its box covers, places
/// as wide as the mesh's one tile: a tile a hair across makes a query of a few metres go through
/// billions of them.
constexpr float kMinTileSize = 1.0f;

bool tileWideEnough(const TileLayout& t) {
    const dtMeshHeader& h = *t.header;
    return h.bmax[0] - h.bmin[0] >= kMinTileSize && h.bmax[2] - h.bmin[2] >= kMinTileSize;
}

bool soundTile(const unsigned char* data, size_t size) {
    TileLayout t;
    return layOut(data, size, t) && indicesInside(t) && coordinatesBounded(t) && tileWideEnough(t);
}

}  // namespace

BakedNavMesh::BakedNavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

BakedNavMesh::~BakedNavMesh() { release(); }

// The query works on the mesh, so it goes first. Both free calls accept null, and resetting the
// pointers lets load and the destructor call this in any state.
void BakedNavMesh::release() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

bool BakedNavMesh::load(const std::vector<unsigned char>& data) {
    // The old mesh goes even if the new data turns out bad, so a failed load leaves this empty. An
    // AgentCrowd built on the old mesh must be gone by now, as it points into it.
    release();
    if (data.empty()) return false;
    // Detour owns the copy it is given and frees it with the mesh.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data.data(), data.size());
    if (!soundTile(copy, data.size())) {
        dtFree(copy);
        return false;
    }
    mesh_ = dtAllocNavMesh();
    // Detour takes the data only when it accepts it.
    if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        release();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxSearchNodes))) {
        // The mesh owns the copy by now, so release frees it too; a separate dtFree here would
        // free it twice.
        release();
        return false;
    }
    return true;
}

int BakedNavMesh::polygonCount() const {
    if (!mesh_) return 0;
    // Detour's public getTile is the const one, hence the const pointer.
    const dtNavMesh* m = mesh_;
    int n = 0;
    // Counts over all tile slots; one without a header is empty.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

const dtQueryFilter& BakedNavMesh::filter() const { return *filter_; }

bool BakedNavMesh::nearest(const Vec3& p, const Vec3& halfExtents, Vec3* out, uint64_t* poly) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float point[3];
    // Detour reports success even if the box holds no polygon, and then leaves ref at 0, so both
    // must be tested. On false the outputs are not touched.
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
    // Sums the legs between neighbouring corners; a single corner gives 0.
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    if (length) *length = total;
    return true;
}

bool BakedNavMesh::straightPath(const Vec3& a, const Vec3& b, std::vector<Vec3>& corners) const {
    // Half extents: each end may lie up to 2 units from the mesh sideways and 4 up or down.
    const Vec3 reach(2, 4, 2);
    Vec3 pa, pb;
    uint64_t ra = 0, rb = 0;
    if (!nearest(a, reach, &pa, &ra) || !nearest(b, reach, &pb, &rb)) return false;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtStatus s = query_->findPath(ra, rb, &pa.x, &pb.x, filter_.get(), path, &count, kMaxPathPolys);
    // If the goal cannot be reached, findPath still succeeds with a path to the closest polygon it
    // found. Comparing the last polygon with the goal's rejects that, and also a path cut off at
    // 512 polygons.
    if (dtStatusFailed(s) || count == 0 || path[count - 1] != rb) return false;
    float straight[kMaxPathPolys * 3];
    int n = 0;
    query_->findStraightPath(&pa.x, &pb.x, path, count, straight, nullptr, nullptr, &n, kMaxPathPolys);
    // Cleared only now, so a false result leaves the caller's corners as they were.
    corners.clear();
    for (int i = 0; i < n; ++i) corners.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    return true;
}

}  // namespace o17
