// SPDX-License-Identifier: MIT
// Engine-internal: the shape of a terrain as a pure function of its scene fields, sampled into a
// grid, and the meshes made from that grid (no scene objects here, so it is tested on its own).
#pragma once

#include "engine/render/meshes.h"
#include "platform/math.h"

#include <vector>

namespace o17 {

struct HeightFieldShape {
    Vec2 half{80, 80};  ///< half the extent along x and z
    float relief = 10;
    float noiseScale = 28;
    float edgeRise = 14;
    int seed = 1;
    std::vector<Vec4> hills, flats, roads;
    float roadWidth = 7;
};

/// Height of the shape at (x, z) in the terrain's own space.
float shapeHeight(const HeightFieldShape& shape, float x, float z);

/// A square grid of heights: (cells + 1)² samples, row r at z = -half.y + r * step.y.
struct HeightGrid {
    int cells = 0;
    Vec2 half{0, 0};
    std::vector<float> heights;

    static HeightGrid sample(const HeightFieldShape& shape, int cells);
    Vec2 step() const { return half * 2.0f / static_cast<float>(cells); }
    float at(int row, int col) const { return heights[static_cast<size_t>(row * (cells + 1) + col)]; }
    Vec3 point(int row, int col) const;
    /// Height on the grid's triangles at (x, z), clamped to the grid.
    float heightAt(float x, float z) const;
    /// Steepest rise of the ground at (x, z), as a slope (1 = 45 degrees).
    float slopeAt(float x, float z) const;
};

/// Height on the triangles of a grid of `heights` ((cells + 1)² samples over ±half) at (x, z).
float gridHeight(const std::vector<float>& heights, int cells, const Vec2& half, float x, float z);

/// The grid's triangles for the collider and the navigation mesh: shared vertices, each
/// triangle counter-clockwise seen from above.
void gridTriangles(const HeightGrid& grid, std::vector<Vec3>& vertices, std::vector<int>& indices);

/// A square of the grid's cells: `cells` along each side from (row, col), fewer at the far edges.
struct GridBlock {
    int row = 0, col = 0, cells = 0;
};
/// The grid cut into blocks of `blockCells` a side, row by row: each block is drawn (and left out
/// of the view) on its own.
std::vector<GridBlock> gridBlocks(const HeightGrid& grid, int blockCells);

/// Flat-shaded meshes of one block of the grid: triangles at most `steepSlope` steep (rise over
/// run) in `gentle`, the others in `steep`.
void gridMeshes(const HeightGrid& grid, const GridBlock& block, float steepSlope, render::Mesh& gentle,
                render::Mesh& steep);

/// Distance from p to the segment a-b in the plane.
float segmentDistance(const Vec2& p, const Vec2& a, const Vec2& b);

}  // namespace o17
