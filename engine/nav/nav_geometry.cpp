// SPDX-License-Identifier: MIT
// Implements the input of a navigation mesh bake and its key in the cache.
#include "engine/nav/nav_geometry.h"

#include <cstring>

namespace o17 {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
/// Raised whenever the bake itself changes, so old cache entries stop matching.
constexpr uint32_t kBakeFormat = 2;

// Folds the bytes into the running hash one at a time, so the order of the calls counts as well as
// their content.
void mix(uint64_t& h, const void* data, size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
}

}  // namespace

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addBox(const Mat4& toWorld, const Vec3& c, const Vec3& h) {
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: 5 is binary 101 and gives +x, -y, +z. The face table
        // below relies on this numbering.
        Vec3 corner = c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(Vec3(toWorld * Vec4(corner, 1)));
    }
    // Counter-clockwise seen from outside (Recast takes the top faces as walkable).
    static const int faces[] = {0, 1, 5, 0, 5, 4, 2, 7, 3, 2, 6, 7, 0, 2, 3, 0, 3, 1,
                                4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    for (int f : faces) indices.push_back(base + f);
}

uint64_t navInputHash(const NavGeometry& g, const NavBakeSettings& s) {
    uint64_t h = kFnvOffset;
    mix(h, &kBakeFormat, sizeof kBakeFormat);
    const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
                              s.areaMin.x,    s.areaMin.y,    s.areaMin.z,   s.areaMax.x,  s.areaMax.y,  s.areaMax.z,
                              static_cast<float>(s.maxGridColumns)};
    mix(h, settings, sizeof settings);
    mix(h, g.vertices.data(), g.vertices.size() * sizeof(Vec3));
    mix(h, g.indices.data(), g.indices.size() * sizeof(int));
    return h;
}

}  // namespace o17
