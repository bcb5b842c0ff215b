// SPDX-License-Identifier: MIT
// Implements the height field: a terrain's shape sampled into a grid, and the meshes made from it.
#include "engine/terrain/height_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace o17 {

namespace {

/// A cell's two triangles, as (row, column) steps from its first corner a to their corners: split
/// along the a-e diagonal, as heights are read between them; with x to the right and z forward,
/// a -> d -> e and a -> e -> b turn counter-clockwise from above.
constexpr std::pair<int, int> kCellTriangles[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};

// The edges must differ, because their difference is the divisor. The curve is flat at both ends,
// so blends built on it start and stop without a crease.
float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// A repeatable pseudo-random value in [0, 1] for a lattice point.
float lattice(int x, int z, int seed) {
    // Negative lattice coordinates are fine: the casts and products wrap modulo 2^32, which is
    // defined for unsigned values.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

/// Smooth value noise in [0, 1].
float valueNoise(float x, float z, int seed) {
    // Floor, not a plain cast, keeps cells even across zero: x = -0.3 lies in cell -1 at fraction
    // 0.7.
    float fx = std::floor(x), fz = std::floor(z);
    int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = smoothstep(0, 1, x - fx), tz = smoothstep(0, 1, z - fz);
    float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
    float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

/// Two octaves of noise: broad swells with smaller bumps on them.
float rolling(const HeightFieldShape& s, float x, float z) {
    float scale = std::max(1.0f, s.noiseScale);
    // The weights add up to 1, so the sum stays in [0, 1] and relief is the most it can add to the
    // height.
    return valueNoise(x / scale, z / scale, s.seed) * 0.75f +
           valueNoise(x * 2.3f / scale, z * 2.3f / scale, s.seed + 17) * 0.25f;
}

/// How far the point has come towards the outer rim: 0 inside, 1 at the edge.
float rimFactor(const HeightFieldShape& s, float x, float z) {
    // The larger of the two shares makes the rim follow the rectangle. With half.x = 80, x = 68.8
    // at z = 0 gives 0.86, halfway from 0.72 to 1, so half of edgeRise is added.
    float e = std::max(std::fabs(x) / std::max(1.0f, s.half.x), std::fabs(z) / std::max(1.0f, s.half.y));
    return smoothstep(0.72f, 1.0f, e);
}

}  // namespace

float segmentDistance(const Vec2& p, const Vec2& a, const Vec2& b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment whose ends coincide has no direction; t = 0 then measures the distance to that
    // point.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float shapeHeight(const HeightFieldShape& s, float x, float z) {
    float h = s.relief * rolling(s, x, z) + s.edgeRise * rimFactor(s, x, z);
    for (const Vec4& hill : s.hills) {
        float d = glm::length(Vec2(x - hill.x, z - hill.y));
        float r = std::max(0.5f, hill.z);
        h += hill.w * math::exp(-(d * d) / (r * r * 0.5f));
    }
    // Roads and flats are levelled over their width and blend into the ground over a margin.
    for (const Vec4& road : s.roads) {
        float d = segmentDistance({x, z}, {road.x, road.y}, {road.z, road.w});
        float w = 1.0f - smoothstep(s.roadWidth * 0.5f, s.roadWidth * 0.5f + 8.0f, d);
        h += (0.0f - h) * w;
    }
    for (const Vec4& flat : s.flats) {
        float d = glm::length(Vec2(x - flat.x, z - flat.y));
        float r = std::max(0.5f, flat.z);
        float w = 1.0f - smoothstep(r, r * 1.35f + 4.0f, d);
        h += (flat.w - h) * w;
    }
    return h;
}

HeightGrid HeightGrid::sample(const HeightFieldShape& shape, int cells) {
    HeightGrid g;
    // The count may differ from the one asked for, so callers must go on with g.cells. At least 1
    // also keeps step() from dividing by zero.
    g.cells = std::clamp(cells, 1, 512);
    g.half = shape.half;
    g.heights.resize(static_cast<size_t>((g.cells + 1) * (g.cells + 1)));
    Vec2 st = g.step();
    for (int r = 0; r <= g.cells; ++r)
        for (int c = 0; c <= g.cells; ++c)
            g.heights[static_cast<size_t>(r * (g.cells + 1) + c)] =
                shapeHeight(shape, -g.half.x + st.x * static_cast<float>(c), -g.half.y + st.y * static_cast<float>(r));
    return g;
}

Vec3 HeightGrid::point(int row, int col) const {
    Vec2 st = step();
    return {-half.x + st.x * static_cast<float>(col), at(row, col), -half.y + st.y * static_cast<float>(row)};
}

float HeightGrid::heightAt(float x, float z) const { return gridHeight(heights, cells, half, x, z); }

float gridHeight(const std::vector<float>& heights, int cells, const Vec2& half, float x, float z) {
    if (cells < 1 || heights.size() != static_cast<size_t>((cells + 1) * (cells + 1))) return 0.0f;
    // A flat extent has no cells to look in (and would divide by 0).
    if (!(half.x > 0) || !(half.y > 0)) return 0.0f;
    Vec2 st = half * 2.0f / static_cast<float>(cells);
    auto at = [&](int r, int c) { return heights[static_cast<size_t>(r * (cells + 1) + c)]; };
    float u = std::clamp((x + half.x) / st.x, 0.0f, static_cast<float>(cells) - 1e-4f);
    float v = std::clamp((z + half.y) / st.y, 0.0f, static_cast<float>(cells) - 1e-4f);
    int c = static_cast<int>(u), r = static_cast<int>(v);
    float fx = u - static_cast<float>(c), fz = v - static_cast<float>(r);
    float a = at(r, c), b = at(r, c + 1), d = at(r + 1, c), e = at(r + 1, c + 1);
    // Each quad is split along its a-e diagonal, as the triangles are.
    if (fx > fz) return a + (b - a) * fx + (e - b) * fz;
    return a + (d - a) * fz + (e - d) * fx;
}

float HeightGrid::slopeAt(float x, float z) const {
    Vec2 st = step() * 0.5f;
    float dx = (heightAt(x + st.x, z) - heightAt(x - st.x, z)) / (2 * st.x);
    float dz = (heightAt(x, z + st.y) - heightAt(x, z - st.y)) / (2 * st.y);
    return std::sqrt(dx * dx + dz * dz);
}

void gridTriangles(const HeightGrid& g, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    for (int r = 0; r <= g.cells; ++r)
        for (int c = 0; c <= g.cells; ++c) vertices.push_back(g.point(r, c));
    // Indices rely on the row-by-row vertex order above: with 2 cells a side, cell (1, 0) gives 3,
    // 6, 7 and 3, 7, 4.
    for (int r = 0; r < g.cells; ++r)
        for (int c = 0; c < g.cells; ++c)
            for (const auto& [dr, dc] : kCellTriangles) indices.push_back((r + dr) * (g.cells + 1) + c + dc);
}

std::vector<GridBlock> gridBlocks(const HeightGrid& g, int blockCells) {
    std::vector<GridBlock> blocks;
    // A side below 1 would keep the loops from advancing.
    int side = std::max(1, blockCells);
    for (int r = 0; r < g.cells; r += side)
        for (int c = 0; c < g.cells; c += side) blocks.push_back({r, c, side});
    return blocks;
}

void gridMeshes(const HeightGrid& g, const GridBlock& block, float steepSlope, render::Mesh& gentle,
                render::Mesh& steep) {
    // The upward part of a unit normal on ground of this slope: 0.7 gives about 0.819, and steeper
    // triangles have less.
    float minUp = 1.0f / std::sqrt(1.0f + steepSlope * steepSlope);
    auto addTriangle = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        render::Mesh& m = n.y >= minUp ? gentle : steep;
        // Each triangle gets three vertices of its own, since a shared one could not carry two
        // flat normals. Meshes are appended to, not cleared.
        auto base = static_cast<uint32_t>(m.positions.size());
        for (const Vec3* p : {&a, &b, &c}) {
            m.positions.push_back(*p);
            m.normals.push_back(n);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    // Blocks at the far edges are cut here: 20 cells in blocks of 8 start at 0, 8 and 16, and the
    // last covers 4.
    int lastRow = std::min(g.cells, block.row + block.cells), lastCol = std::min(g.cells, block.col + block.cells);
    for (int r = block.row; r < lastRow; ++r)
        for (int c = block.col; c < lastCol; ++c) {
            auto corner = [&](int k) { return g.point(r + kCellTriangles[k].first, c + kCellTriangles[k].second); };
            for (int k = 0; k < 6; k += 3) addTriangle(corner(k), corner(k + 1), corner(k + 2));
        }
}

}  // namespace o17
