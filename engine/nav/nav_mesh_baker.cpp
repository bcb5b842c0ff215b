// SPDX-License-Identifier: MIT
// Implements the navigation mesh bake with Recast.
#include "engine/nav/nav_mesh_baker.h"

#include "platform/log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace o17 {

namespace {

// Turns world triangles into the bytes of a single Detour tile. bakeNavMesh() checks the indices
// and drops triangles outside the area, configFor() converts the settings from metres to grid
// cells, and build() runs the Recast stages, each fed by the one before. The outcome travels in
// NavBakeResult: tile data on success, an error text when a stage fails, and neither when there is
// nothing to walk on.
constexpr unsigned short kWalkableFlag = 1;
// Must not exceed DT_VERTS_PER_POLYGON, which is also 6: dtCreateNavMeshData() refuses wider
// polygons.
constexpr int kMaxVertsPerPoly = 6;

// Frees a Recast object at the end of its scope, which lets build() return early from any stage
// without a leak. Copying is deleted because two owners would free the same object twice.
template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* x) : p(x) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    explicit operator bool() const { return p != nullptr; }
};

using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

/// Recast's build context without logging or timers.
class QuietContext : public rcContext {
public:
    QuietContext() : rcContext(false) {}
};

/// Recast keeps a span's height in 13 bits; the baked height range stays below that many cells.
constexpr float kMaxHeightCells = 8000.0f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The triangles of `g` that reach into the bake area, with numbers for coordinates. Recast cuts
/// the ones that cross its edge; one far away would make the grid as large as the distance.
NavGeometry insideArea(const NavGeometry& g, const NavBakeSettings& s) {
    // addTriangle() gives each kept triangle its own three vertices, so vertices used only by
    // dropped triangles cannot stretch the bounds taken in configFor().
    NavGeometry kept;
    size_t leftOut = 0;
    for (size_t t = 0; t < g.triangleCount(); ++t) {
        const Vec3& a = g.vertices[g.indices[3 * t]];
        const Vec3& b = g.vertices[g.indices[3 * t + 1]];
        const Vec3& c = g.vertices[g.indices[3 * t + 2]];
        Vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // Compares bounding boxes, edges included: a triangle from x = -2100 to -2000 reaches an
        // area that starts at -2048 and is kept whole.
        bool reaches = glm::all(glm::lessThanEqual(lo, s.areaMax)) && glm::all(glm::greaterThanEqual(hi, s.areaMin));
        // The corners need their own check, since glm::min and glm::max can lose a not-a-number
        // and leave a box that looks normal.
        if (finite(a) && finite(b) && finite(c) && reaches)
            kept.addTriangle(a, b, c);
        else
            ++leftOut;
    }
    if (leftOut > 0)
        Debug::warning("navigation mesh bake: " + std::to_string(leftOut) + " of " + std::to_string(g.triangleCount()) +
                       " triangles lie outside the baked area (" + math::format(s.areaMin) + " to " + math::format(s.areaMax) +
                       ") and are left out");
    return kept;
}

/// Cells coarse enough that the grid over `extent` has at most `maxColumns` columns.
float cellSizeWithin(float cellSize, float extentX, float extentZ, long long maxColumns) {
    double columns = std::ceil(extentX / cellSize) * std::ceil(extentZ / cellSize);
    if (columns <= static_cast<double>(maxColumns)) return cellSize;
    // For 4096 by 4096 m, 0.3 m cells and 2048 * 2048 columns this gives 2 * 1.01 = 2.02 m, or
    // 2028 * 2028 columns, which fits. The loop covers areas where rounding both sides up still
    // goes over the limit.
    float coarser = static_cast<float>(std::sqrt(static_cast<double>(extentX) * extentZ / maxColumns)) * 1.01f;
    while (std::ceil(extentX / coarser) * std::ceil(extentZ / coarser) > static_cast<double>(maxColumns)) coarser *= 1.01f;
    char sizes[64];
    std::snprintf(sizes, sizeof sizes, "cells of %.2f m instead of %.2f m", coarser, cellSize);
    Debug::warning("navigation mesh bake: the baked area is " + std::to_string(static_cast<int>(extentX)) + " by " +
                   std::to_string(static_cast<int>(extentZ)) + " m; " + sizes + " keep the grid within " +
                   std::to_string(maxColumns) + " columns");
    return coarser;
}

// Needs at least one vertex, which bakeNavMesh() ensures by building only when a triangle is left.
// Fields not set here stay 0.
rcConfig configFor(const NavGeometry& g, const NavBakeSettings& s) {
    rcConfig c;
    std::memset(&c, 0, sizeof c);
    c.ch = std::max(s.cellHeight, 0.05f);
    rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), c.bmin, c.bmax);
    for (int axis = 0; axis < 3; ++axis) {
        c.bmin[axis] = std::max(c.bmin[axis], s.areaMin[axis]);
        // The outer max keeps the extent from going negative when the bounds and the area do not
        // overlap on an axis.
        c.bmax[axis] = std::max(c.bmin[axis], std::min(c.bmax[axis], s.areaMax[axis]));
    }
    // Height is cut from the top, measured from the lowest point: 0.2 m cells leave 8000 * 0.2 =
    // 1600 m, and 0.05 m cells leave 400 m.
    c.bmax[1] = std::min(c.bmax[1], c.bmin[1] + kMaxHeightCells * c.ch);
    // The cell size must be final before the lines below divide by it. A limit of at least one
    // column avoids a division by zero and lets the coarsening loop end.
    c.cs = cellSizeWithin(std::max(s.cellSize, 0.05f), c.bmax[0] - c.bmin[0], c.bmax[2] - c.bmin[2],
                          std::max(s.maxGridColumns, 1LL));
    c.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 89.0f);
    // Rounding goes against the agent: height and radius up, climb down. A 0.5 m radius on 0.3 m
    // cells becomes 2 cells, so 0.6 m is kept clear of walls.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Region sizes count cells, so they grow with the cell size: at 0.3 m, 64 cells are 5.76 m².
    // Smaller isolated regions are dropped, and those under 400 cells are merged into a neighbour
    // where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kMaxVertsPerPoly;
    c.detailSampleDist = 6.0f * c.cs;
    c.detailSampleMaxError = 1.0f * c.ch;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

/// Per-triangle areas: walkable where the slope allows, whichever way the triangle is wound.
std::vector<unsigned char> walkableAreas(const NavGeometry& g, float slopeDegrees) {
    // At 45 degrees the limit is about 0.707: a floor scores 1 and passes, a wall scores 0 and
    // fails. configFor() holds the angle to 89 degrees, which keeps the limit above 0 and so shuts
    // out vertical faces.
    const float cosLimit = math::cos(slopeDegrees * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const Vec3& a = g.vertices[g.indices[3 * t]];
        const Vec3& b = g.vertices[g.indices[3 * t + 1]];
        const Vec3& c = g.vertices[g.indices[3 * t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no normal; testing the length first avoids dividing by zero
        // and leaves it unwalkable.
        if (len > 0 && std::fabs(n.y) / len > cosLimit) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// The false only ends build(); the caller of the bake learns of the failure from the error text.
bool fail(NavBakeResult& r, const char* stage) {
    r.error = std::string("navigation mesh bake failed at ") + stage;
    r.data.clear();
    return false;
}

bool build(const NavGeometry& g, const NavBakeSettings& s, NavBakeResult& r) {
    QuietContext ctx;
    rcConfig cfg = configFor(g, s);
    const int nverts = static_cast<int>(g.vertices.size());
    const int ntris = static_cast<int>(g.triangleCount());
    const float* verts = &g.vertices[0].x;

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail(r, "the height field");
    std::vector<unsigned char> areas = walkableAreas(g, cfg.walkableSlopeAngle);
    if (!rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return fail(r, "rasterising");
    // This filter can mark spans walkable again, so it has to run before the ledge filter, whose
    // result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail(r, "the compact height field");
    // Pulls the walkable area in by the agent's radius, so a path can treat the agent as a point.
    // It changes the areas, so it comes before the distance field, which the regions are then
    // grown from.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail(r, "eroding");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail(r, "the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail(r, "regions");

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail(r, "contours");
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail(r, "polygons");
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail(r, "the detail mesh");
    // This has to come before dtCreateNavMeshData(), which refuses a mesh without polygons.
    if (pmesh->npolys == 0) return true;  // nothing walkable: an empty mesh, not an error

    // A default dtQueryFilter passes only polygons with some flag set, so one left at 0 would be
    // invisible to queries.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    // The parameters borrow these arrays, so pmesh and dmesh must live until the data is created.
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour wants these three in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    // The polygon mesh stores its vertices in cells; Detour needs both sizes to turn them back
    // into metres.
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail(r, "the Detour data (too many vertices for one tile?)");
    // The buffer comes from Detour's allocator, so it is copied out and given back with dtFree().
    r.data.assign(data, data + size);
    dtFree(data);
    r.polygons = pmesh->npolys;
    return true;
}

}  // namespace

NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavBakeResult r;
    if (geometry.triangleCount() == 0 || geometry.vertices.empty()) return r;
    // The whole list is checked first because insideArea() looks vertices up without a bounds
    // check.
    for (int i : geometry.indices)
        if (i < 0 || i >= static_cast<int>(geometry.vertices.size())) {
            r.error = "navigation mesh bake: triangle index out of range";
            return r;
        }
    NavGeometry inside = insideArea(geometry, settings);
    if (inside.triangleCount() > 0) build(inside, settings, r);
    return r;
}

}  // namespace o17
