// SPDX-License-Identifier: MIT
// Implements the procedural meshes (positions, normals, triangle indices; no GL here).
#include "engine/render/meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace o17::render {

namespace {

constexpr float kTwoPi = 6.28318530718f;

uint32_t vertexCount(const Mesh& m) { return static_cast<uint32_t>(m.positions.size()); }

/// One flat quad with corners a, b, c, d (counter-clockwise seen from the side it faces).
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // The normal comes from a, b and c alone, so d must lie in their plane. Each quad owns its
    // four vertices, which keeps the edges between faces hard.
    Vec3 n = math::normalized(math::cross(b - a, c - a));
    uint32_t base = vertexCount(m);
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    // Splits the quad along the a-c diagonal; both halves keep the corner order and so face the
    // same way.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

/// Appends triangle (a, b, c), wound so that cross(b - a, c - a) points along `outward`.
void triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    Vec3 n = math::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Swapping two corners reverses the facing. A triangle without area gives 0 here and keeps its
    // order.
    if (math::dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

/// A grid of (rows + 1) x (cols + 1) vertices from `at(u, v)` with u, v in [0, 1], normals from
/// `normalAt`; triangles wound to face the way the normals do.
void grid(Mesh& m, int rows, int cols, const std::function<Vec3(float, float)>& at,
          const std::function<Vec3(float, float)>& normalAt) {
    // Taken before any push, so the indices stay right when the mesh already holds other parts.
    uint32_t base = vertexCount(m);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            // Both ends are included: on a closed shape the columns at u = 0 and u = 1 are
            // separate vertices in the same place. rows and cols must be at least 1.
            float u = static_cast<float>(c) / static_cast<float>(cols);
            float v = static_cast<float>(r) / static_cast<float>(rows);
            m.positions.push_back(at(u, v));
            m.normals.push_back(math::normalized(normalAt(u, v)));
        }
    auto idx = [&](int r, int c) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            uint32_t a = idx(r, c), b = idx(r, c + 1), d = idx(r + 1, c), e = idx(r + 1, c + 1);
            // Degenerate triangles at the poles are kept: they cost nothing and keep rows regular.
            Vec3 outward = m.normals[a] + m.normals[b] + m.normals[d] + m.normals[e];
            // The sum of the four corner normals stands for the cell's outward side. The two
            // triangles share the a-e diagonal, and their order here does not matter because
            // triangle() turns them.
            triangle(m, a, d, e, outward);
            triangle(m, a, e, b, outward);
        }
}

/// A flat disc at height y facing up (+1) or down (-1).
void disc(Mesh& m, float y, float rx, float rz, int segments, float facing) {
    uint32_t centre = vertexCount(m);
    m.positions.push_back({0, y, 0});
    m.normals.push_back({0, facing, 0});
    // Runs to segments inclusive, so the last rim vertex repeats the first and b = a + 1 below
    // needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        m.positions.push_back({std::cos(a) * rx, y, std::sin(a) * rz});
        m.normals.push_back({0, facing, 0});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(i), b = a + 1;
        // Angles grow from +x towards +z, so centre, b, a faces up and centre, a, b faces down.
        if (facing > 0)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

Mat4 placed(const Vec3& at) { return glm::translate(Mat4(1.0f), at); }

}  // namespace

void Mesh::append(const Mesh& other, const Mat4& transform) {
    uint32_t base = vertexCount(*this);
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // multiplies them by (0.5, 1, 1) before they are normalised. The transform must be invertible.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // `other` must be a different mesh, since the loop reads its size while this one grows.
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        normals.push_back(math::normalized(normalMatrix * other.normals[i]));
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Vec3 Mesh::boundsMin() const {
    // Starts at infinity so the first point replaces it; an empty mesh returns zero instead of
    // infinity.
    Vec3 lo(INFINITY);
    for (const Vec3& p : positions) lo = glm::min(lo, p);
    return positions.empty() ? Vec3(0) : lo;
}

Vec3 Mesh::boundsMax() const {
    Vec3 hi(-INFINITY);
    for (const Vec3& p : positions) hi = glm::max(hi, p);
    return positions.empty() ? Vec3(0) : hi;
}

Mesh box(const Vec3& size) {
    Mesh m;
    // Every shape's size is its full extent around the origin, so corners lie at half of it.
    Vec3 h = size * 0.5f;
    // Eight corners: x from -h to +h, and so on; each face wound to face outwards.
    Vec3 p000{-h.x, -h.y, -h.z}, p100{h.x, -h.y, -h.z}, p010{-h.x, h.y, -h.z}, p110{h.x, h.y, -h.z};
    Vec3 p001{-h.x, -h.y, h.z}, p101{h.x, -h.y, h.z}, p011{-h.x, h.y, h.z}, p111{h.x, h.y, h.z};
    quad(m, p100, p110, p111, p101);  // +x
    quad(m, p001, p011, p010, p000);  // -x
    quad(m, p010, p011, p111, p110);  // +y
    quad(m, p000, p100, p101, p001);  // -y
    quad(m, p101, p111, p011, p001);  // +z
    quad(m, p000, p010, p110, p100);  // -z
    return m;
}

Mesh plane(const Vec3& size, int segments) {
    Mesh m;
    // Zero or negative segments become 1, which also keeps grid from dividing by zero.
    int n = std::max(1, segments);
    grid(
        m, n, n, [&](float u, float v) { return Vec3((u - 0.5f) * size.x, 0, (0.5f - v) * size.z); },
        [](float, float) { return Vec3(0, 1, 0); });
    return m;
}

Mesh sphere(const Vec3& size, int rings, int segments) {
    Mesh m;
    Vec3 r = size * 0.5f;
    // v = 0 is the bottom pole and v = 1 the top one; u goes once round the y axis.
    auto unit = [](float u, float v) {
        float theta = v * 3.14159265f, phi = u * kTwoPi;
        return Vec3(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    grid(
        m, std::max(2, rings), std::max(3, segments), [&](float u, float v) { return unit(u, v) * r; },
        [&](float u, float v) { return unit(u, v) / (r * r); });
    return m;
}

Mesh capsule(const Vec3& size, int rings, int segments) {
    Mesh m;
    // The cross-section is round, so the narrower of x and z sets the radius. For size (1, 2, 1)
    // the radius and half are both 0.5; once the height is no more than the diameter, half is 0
    // and the two caps form a sphere.
    float radius = std::min(size.x, size.z) * 0.5f;
    float half = std::max(0.0f, size.y * 0.5f - radius);  // half the straight part
    // One row for the straight side and `rings` rows for each cap. With 6 rings there are 13 rows:
    // t from 0 to 6 is the lower cap, 6 to 7 the side and 7 to 13 the upper cap.
    int rows = std::max(2, rings) * 2 + 1;
    // Rows run from the bottom pole over the lower cap, up the side, and over the upper cap.
    auto point = [&](float u, float v, bool normalOnly) {
        float phi = u * kTwoPi;
        int capRows = rows - 1;
        float t = v * static_cast<float>(rows);
        float theta, y;
        if (t <= capRows / 2.0f) {
            theta = t / (capRows / 2.0f) * 1.5707963f;
            y = -half;
        } else if (t >= capRows / 2.0f + 1) {
            theta = 1.5707963f + (t - capRows / 2.0f - 1) / (capRows / 2.0f) * 1.5707963f;
            y = half;
        } else {
            // Grid rows fall on whole values of t, so this covers only values that rounding puts
            // just inside the side. It meets both caps at its ends, so such a point barely moves.
            theta = 1.5707963f;
            y = -half + (t - capRows / 2.0f) * 2 * half;
        }
        Vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
        return normalOnly ? n : n * radius + Vec3(0, y, 0);
    };
    grid(
        m, rows, std::max(3, segments), [&](float u, float v) { return point(u, v, false); },
        [&](float u, float v) { return point(u, v, true); });
    return m;
}

Mesh cylinder(const Vec3& size, int segments) {
    Mesh m;
    float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
    int n = std::max(3, segments);
    auto around = [](float u) { return Vec3(std::cos(u * kTwoPi), 0, std::sin(u * kTwoPi)); };
    // Dividing by the radii gives the true normal of an elliptical side. The discs below bring
    // their own rim vertices, so the edge between side and cap stays hard.
    grid(
        m, 1, n, [&](float u, float v) { return Vec3(around(u).x * rx, -hy + v * size.y, around(u).z * rz); },
        [&](float u, float) { return Vec3(around(u).x / rx, 0, around(u).z / rz); });
    disc(m, hy, rx, rz, n, 1);
    disc(m, -hy, rx, rz, n, -1);
    return m;
}

// x and z are measured from the patch centre. Outside the patch `edge` clamps to 0, so the height
// there is 0.
float terrainHeight(const Vec3& size, float x, float z) {
    // A few soft waves that stay inside [0, 1]; the edges of the patch come down to 0 so
    // neighbouring patches meet on the ground.
    float u = x / std::max(size.x, 1e-3f) + 0.5f, v = z / std::max(size.z, 1e-3f) + 0.5f;
    // The amplitudes 0.25, 0.15 and 0.1 add up to 0.5, so around the 0.5 middle the sum spans at
    // most 0 to 1.
    float waves = 0.5f + 0.25f * std::sin(u * 6.3f + 1.3f) * std::cos(v * 4.7f + 0.4f) +
                  0.15f * std::sin(u * 13.1f + v * 9.7f) + 0.1f * std::cos(u * 21.0f - v * 17.0f);
    // The ramp covers the outer eighth of the patch: at u = 0.0625 the height is halved, and from
    // 0.125 inwards it is full.
    float edge = std::clamp(std::min(std::min(u, 1 - u), std::min(v, 1 - v)) * 8.0f, 0.0f, 1.0f);
    return std::clamp(waves, 0.0f, 1.0f) * edge * size.y;
}

Mesh terrain(const Vec3& size, int cells) {
    Mesh m;
    int n = std::max(1, cells);
    auto at = [&](float u, float v) {
        float x = (u - 0.5f) * size.x, z = (0.5f - v) * size.z;
        return Vec3(x, terrainHeight(size, x, z), z);
    };
    // The normals sample one cell to either side, using the longer side's cell for both axes, so
    // coarser grids also get smoother normals.
    float step = std::max(size.x, size.z) / static_cast<float>(n);
    auto normal = [&](float u, float v) {
        float x = (u - 0.5f) * size.x, z = (0.5f - v) * size.z;
        float dx = terrainHeight(size, x + step, z) - terrainHeight(size, x - step, z);
        float dz = terrainHeight(size, x, z + step) - terrainHeight(size, x, z - step);
        // The two samples lie 2 * step apart, so a rise of 1 over a step of 1 gives (-1, 2, 0),
        // the normal of a slope of 0.5.
        return Vec3(-dx, 2 * step, -dz);
    };
    grid(m, n, n, at, normal);
    return m;
}

Mesh crate(const Vec3& size) {
    Mesh m = box(size * 0.96f);
    // Planks along the twelve edges, standing a little proud of the faces.
    float t = std::min({size.x, size.y, size.z}) * 0.1f;
    // Moves plank centres in by half their thickness so the outer faces end at the requested size.
    // For a unit crate the planks span 0.4 to 0.5 while the inner box stops at 0.48.
    Vec3 h = size * 0.5f - Vec3(t * 0.5f);
    // Four sign pairs times three directions make the twelve edges.
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            m.append(box({size.x, t, t}), placed({0, a * h.y, b * h.z}));
            m.append(box({t, size.y, t}), placed({a * h.x, 0, b * h.z}));
            m.append(box({t, t, size.z}), placed({a * h.x, b * h.y, 0}));
        }
    return m;
}

Mesh wall(const Vec3& size) {
    // The top strip is a tenth of the height but at most 0.12: a wall 3 high gets 0.12, one 1 high
    // gets 0.1.
    float cap = std::min(0.12f, size.y * 0.1f);
    Mesh m;
    // Shifted down by half the strip so the body ends where the strip begins; together they fill
    // size.y exactly.
    m.append(box({size.x, size.y - cap, size.z * 0.8f}), placed({0, -cap * 0.5f, 0}));
    m.append(box({size.x, cap, size.z}), placed({0, size.y * 0.5f - cap * 0.5f, 0}));
    return m;
}

/// Flat-shaded triangle (its own three vertices), turned to face along `outward`.
void facet(Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
    // The swap must come before the normal is computed, or the normal would point inwards.
    if (math::dot(math::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    Vec3 n = math::normalized(math::cross(b - a, c - a));
    uint32_t base = vertexCount(m);
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

Mesh cone(const Vec3& size, int segments) {
    Mesh m;
    int n = std::max(3, segments);
    Vec3 apex{0, size.y * 0.5f, 0}, centre{0, -size.y * 0.5f, 0};
    auto rim = [&](int i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        return Vec3(std::cos(a) * size.x * 0.5f, -size.y * 0.5f, std::sin(a) * size.z * 0.5f);
    };
    for (int i = 0; i < n; ++i) {
        Vec3 a = rim(i), b = rim(i + 1);
        // `outward` only chooses the side; facet works out the real slope normal. The sum of the
        // two rim points heads away from the axis midway between them.
        facet(m, a, b, apex, Vec3(a.x + b.x, 0.2f, a.z + b.z));
        facet(m, a, b, centre, Vec3(0, -1, 0));
    }
    return m;
}

Mesh roof(const Vec3& size) {
    Mesh m;
    Vec3 h = size * 0.5f;
    // A gable roof: the ridge runs along x at the top, the eaves along the bottom edges.
    Vec3 r0{-h.x, h.y, 0}, r1{h.x, h.y, 0};
    Vec3 f0{-h.x, -h.y, -h.z}, f1{h.x, -h.y, -h.z}, b0{-h.x, -h.y, h.z}, b1{h.x, -h.y, h.z};
    // These directions are not the exact slope normals but lie on the outer side of each slope,
    // which is all facet needs.
    facet(m, f0, f1, r1, Vec3(0, h.z, -h.y));
    facet(m, f0, r1, r0, Vec3(0, h.z, -h.y));
    facet(m, b0, b1, r1, Vec3(0, h.z, h.y));
    facet(m, b0, r1, r0, Vec3(0, h.z, h.y));
    facet(m, f0, b0, r0, Vec3(-1, 0, 0));
    facet(m, f1, b1, r1, Vec3(1, 0, 0));
    facet(m, f0, f1, b1, Vec3(0, -1, 0));
    facet(m, f0, b1, b0, Vec3(0, -1, 0));
    return m;
}

Mesh rock(const Vec3& size) {
    Mesh m;
    // A lumpy octahedron split once: its faces stay large, for the low-poly look.
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // The result depends on the direction alone, so corners shared by neighbouring faces land on
    // the same point and the surface has no gaps. The bump stays between 0.82 and 1, within the
    // requested size.
    auto lump = [&](Vec3 d) {
        d = math::normalized(d);
        float bump = 0.82f + 0.18f * std::fabs(std::sin(d.x * 5.1f + d.y * 3.7f + d.z * 4.3f));
        return d * size * 0.5f * bump;
    };
    for (int sx : {0, 1})
        for (int sy : {2, 3})
            for (int sz : {4, 5}) {
                // One octant per pass: its face is cut at the edge midpoints into three corner
                // facets and a middle one, 32 facets over the eight passes.
                Vec3 a = axes[sx], b = axes[sy], c = axes[sz];
                Vec3 ab = a + b, bc = b + c, ca = c + a;
                Vec3 out = a + b + c;
                facet(m, lump(a), lump(ab), lump(ca), out);
                facet(m, lump(b), lump(bc), lump(ab), out);
                facet(m, lump(c), lump(ca), lump(bc), out);
                facet(m, lump(ab), lump(bc), lump(ca), out);
            }
    return m;
}

// Keep this list in step with the makers in meshFor: the mesh field check accepts these names, and
// one without a maker would get null.
const std::vector<std::string>& meshNames() {
    static const std::vector<std::string> names = {"box",   "plane", "sphere", "capsule", "cylinder", "terrain",
                                                   "crate", "wall",  "cone",   "roof",    "rock"};
    return names;
}

namespace {
// Created on first use, so it is ready even for a caller that runs during static initialisation.
std::map<std::string, std::unique_ptr<Mesh>>& definedMeshes() {
    static std::map<std::string, std::unique_ptr<Mesh>> defined;
    return defined;
}
}  // namespace

void defineMesh(const std::string& name, Mesh mesh) {
    auto& defined = definedMeshes();
    // The GPU keeps its copy by the mesh's address, so a defined mesh is never replaced.
    if (!defined.count(name)) defined[name] = std::make_unique<Mesh>(std::move(mesh));
}

bool isDefined(const std::string& name) { return definedMeshes().count(name) != 0; }

namespace {

/// How the meshes of a kind are made.
struct Kind {
    std::function<Mesh(const Vec3&, int)> make;
    int levels = 1;          ///< the levels of detail that differ (the coarser ones repeat the last)
    bool stretches = false;  ///< its mesh at any size is its mesh at size 1 stretched
    bool flat = false;       ///< lies on y = 0 whatever size.y says (the plane)
};

const Kind* kindOf(const std::string& name) {
    // Round meshes lose rings and segments a level at a time; the crate's planks go first.
    static constexpr int kRings[] = {12, 7, 4}, kSegments[] = {16, 10, 6}, kCapsuleRings[] = {6, 4, 2},
                         kTerrainCells[] = {32, 16, 8};
    // A sphere's normals are bent by its size more than a stretch bends them, a capsule's ends stay
    // round, and a crate's planks and a wall's coping keep their thickness: those are made per size.
    static const std::map<std::string, Kind> kinds = {
        {"box", {[](const Vec3& s, int) { return box(s); }, 1, true}},
        {"plane", {[](const Vec3& s, int) { return plane(s); }, 1, true, true}},
        {"sphere", {[](const Vec3& s, int l) { return sphere(s, kRings[l], kSegments[l]); }, 3}},
        {"capsule", {[](const Vec3& s, int l) { return capsule(s, kCapsuleRings[l], kSegments[l]); }, 3}},
        {"cylinder", {[](const Vec3& s, int l) { return cylinder(s, kSegments[l]); }, 3, true}},
        {"terrain", {[](const Vec3& s, int l) { return terrain(s, kTerrainCells[l]); }, 3}},
        {"crate", {[](const Vec3& s, int l) { return l == 0 ? crate(s) : box(s); }, 2}},
        {"wall", {[](const Vec3& s, int) { return wall(s); }, 1}},
        {"cone", {[](const Vec3& s, int l) { return cone(s, l == 0 ? 7 : 5); }, 2, true}},
        {"roof", {[](const Vec3& s, int) { return roof(s); }, 1, true}},
        {"rock", {[](const Vec3& s, int) { return rock(s); }, 1, true}},
    };
    auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : &it->second;
}

const Mesh* madeMesh(const std::string& name, const Kind& kind, const Vec3& size, int detail) {
    int lod = std::clamp(detail, 0, kind.levels - 1);
    static std::map<std::tuple<std::string, float, float, float, int>, std::unique_ptr<Mesh>> made;
    auto key = std::make_tuple(name, size.x, size.y, size.z, lod);
    auto it = made.find(key);
    if (it != made.end()) return it->second.get();
    return (made[key] = std::make_unique<Mesh>(kind.make(size, lod))).get();
}

}  // namespace

const Mesh* meshFor(const std::string& name, const Vec3& size, int detail) {
    if (auto it = definedMeshes().find(name); it != definedMeshes().end()) return it->second.get();
    const Kind* kind = kindOf(name);
    return kind ? madeMesh(name, *kind, size, detail) : nullptr;
}

StretchedMesh stretchedMeshFor(const std::string& name, const Vec3& size, int detail) {
    if (auto it = definedMeshes().find(name); it != definedMeshes().end()) return {it->second.get()};
    const Kind* kind = kindOf(name);
    if (!kind) return {};
    Vec3 stretch(size.x, kind->flat ? 1.0f : size.y, size.z);
    // A part of 0 would make the stretch impossible to undo for the normals.
    if (!kind->stretches || stretch.x <= 0 || stretch.y <= 0 || stretch.z <= 0)
        return {madeMesh(name, *kind, size, detail)};
    return {madeMesh(name, *kind, Vec3(1), detail), stretch};
}

}  // namespace o17::render
