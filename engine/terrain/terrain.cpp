// SPDX-License-Identifier: MIT
// Implements Terrain (platform/terrain.h): the ground's height field, meshes, collider and props.
#include "platform/terrain.h"

#include "engine/nav/nav_system.h"
#include "engine/render/meshes.h"
#include "engine/terrain/height_field.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random_draws.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <cmath>
#include <cstring>
#include <random>

namespace o17 {

namespace {

/// Ground steeper than this (rise over run) is drawn in the slope colour.
constexpr float kSteepSlope = 0.7f;
/// The ground is drawn in blocks of this many cells a side, so that the blocks out of view are
/// left out (a whole terrain in one mesh ran every vertex each frame, most of them behind the camera).
constexpr int kBlockCells = 8;
/// Props are not scattered on ground steeper than this, nor outside this share of the extent.
constexpr float kScatterSlope = 0.45f;
constexpr float kScatterExtent = 0.86f;
constexpr int kTriesPerProp = 12;
/// The largest ground (metres a side), the finest grid and the most props of one kind a scene may ask for.
constexpr float kMaxExtent = 4096.0f;
constexpr int kMaxCells = 512;
constexpr int kMaxScatterCount = 5000;

HeightFieldShape shapeOf(const Terrain& t) {
    HeightFieldShape s;
    s.half = Vec2(std::fabs(t.size.x), std::fabs(t.size.z)) * 0.5f;
    s.relief = t.size.y;
    s.noiseScale = t.noiseScale;
    s.edgeRise = t.edgeRise;
    s.seed = t.seed;
    s.hills = t.hills;
    s.flats = t.flats;
    s.roads = t.roads;
    s.roadWidth = t.roadWidth;
    return s;
}

/// A name for the meshes of these heights: the same terrain made again draws with the same meshes.
std::string meshNameBase(const HeightGrid& g) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    mix(&g.cells, sizeof g.cells);
    mix(&g.half, sizeof g.half);
    mix(g.heights.data(), g.heights.size() * sizeof(float));
    return "heightfield-" + std::to_string(h) + "-";
}

void addRenderer(GameObject& go, const std::string& mesh, const Vec4& color) {
    auto* r = go.addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    r->castShadows = false;  // the ground only receives
    r->ground = true;
}

/// The block's gentle and steep ground, each drawn in its colour (a block may have none of one).
/// `base` names the grid's meshes (meshNameBase).
void addBlockRenderers(GameObject& go, const HeightGrid& grid, const std::string& base, const GridBlock& block,
                       size_t index, const Vec4& gentleColor, const Vec4& steepColor) {
    std::string number = std::to_string(index);
    std::string gentleName = base + "ground-" + number, steepName = base + "slope-" + number;
    if (!render::isDefined(gentleName)) {
        render::Mesh gentle, steep;
        gridMeshes(grid, block, kSteepSlope, gentle, steep);
        render::defineMesh(gentleName, std::move(gentle));
        render::defineMesh(steepName, std::move(steep));
    }
    auto hasTriangles = [](const std::string& name) {
        const render::Mesh* m = render::meshFor(name, Vec3(1));
        return m && !m->indices.empty();
    };
    if (hasTriangles(gentleName)) addRenderer(go, gentleName, gentleColor);
    if (hasTriangles(steepName)) addRenderer(go, steepName, steepColor);
}

bool nearLine(const std::vector<Vec4>& lines, const Vec2& p, float distance) {
    for (const Vec4& l : lines)
        if (segmentDistance(p, {l.x, l.y}, {l.z, l.w}) < distance) return true;
    return false;
}

/// Far enough from every flat, road and clearing for a prop to stand there.
bool inOpenGround(const Terrain& t, const HeightFieldShape& s, const Vec2& p) {
    for (const Vec4& f : s.flats)
        if (glm::length(p - Vec2(f.x, f.y)) < f.z + t.scatterClearance) return false;
    return !nearLine(s.roads, p, s.roadWidth * 0.5f + t.scatterClearance) &&
           !nearLine(t.clearings, p, t.scatterClearance);
}

HeightGrid gridOf(const Terrain& t) { return HeightGrid::sample(shapeOf(t), t.cells); }

}  // namespace

void Terrain::onCreate() {
    GameObject& go = *gameObject();
    HeightGrid grid = gridOf(*this);
    cells = grid.cells;
    heights_ = grid.heights;

    std::string base = meshNameBase(grid);
    std::vector<GridBlock> blocks = gridBlocks(grid, kBlockCells);
    for (size_t i = 0; i < blocks.size(); ++i) addBlockRenderers(go, grid, base, blocks[i], i, color, slopeColor);

    std::vector<Vec3> vertices;
    std::vector<int> indices;
    gridTriangles(grid, vertices, indices);
    auto* collider = go.addComponent<MeshCollider>();
    // Switched off and on around the triangles so the physics world and the navigation bake take them.
    collider->setEnabled(false);
    collider->setTriangles(std::move(vertices), std::move(indices));
    collider->setEnabled(true);
    if (walled) addEdgeWalls();
    scatterProps(grid);
}

void Terrain::onEnable() {
    Vec3 origin = transform().position();
    Vec2 half = shapeOf(*this).half;
    NavSystem::get().setLevelArea(this, Vec2(origin.x, origin.z) - half, Vec2(origin.x, origin.z) + half);
}

void Terrain::onDisable() { NavSystem::get().dropLevelArea(this); }

void Terrain::addEdgeWalls() {
    constexpr float kHeight = 80.0f, kThickness = 2.0f;
    Vec2 half = Vec2(std::fabs(size.x), std::fabs(size.z)) * 0.5f;
    const Vec4 walls[] = {{half.x, 0, kThickness, half.y * 2}, {-half.x, 0, kThickness, half.y * 2},
                          {0, half.y, half.x * 2, kThickness}, {0, -half.y, half.x * 2, kThickness}};
    for (const Vec4& w : walls) {
        auto* box = gameObject()->addComponent<BoxCollider>();
        box->center = Vec3(w.x, kHeight * 0.5f - 10.0f, w.y);
        box->size = Vec3(w.z, kHeight, w.w);
    }
}

float Terrain::heightAt(float x, float z) const {
    Vec3 origin = transform().position();
    HeightFieldShape shape = shapeOf(*this);
    float lx = x - origin.x, lz = z - origin.z;
    if (heights_.empty() || std::fabs(lx) > shape.half.x || std::fabs(lz) > shape.half.y) return origin.y;
    return origin.y + gridHeight(heights_, std::clamp(cells, 1, kMaxCells), shape.half, lx, lz);
}

void Terrain::scatterProps(const HeightGrid& grid) {
    if (scatter.size() != scatterCounts.size())
        Debug::error("Terrain on " + scenePath(gameObject()) + ": scatter has " + std::to_string(scatter.size()) +
                     " templates but scatterCounts " + std::to_string(scatterCounts.size()) + " counts");
    HeightFieldShape shape = shapeOf(*this);
    std::mt19937 rng(static_cast<uint32_t>(seed) * 7919u + 13u);
    auto unit = [](std::mt19937& r) { return Random::uniform(r, -1.0f, 1.0f); };
    Vec3 origin = transform().position();
    size_t kinds = std::min(scatter.size(), scatterCounts.size());
    for (size_t k = 0; k < kinds; ++k) {
        const GameObject* original = scatter[k].get();
        if (!original) continue;
        for (int placed = 0, tries = 0; placed < scatterCounts[k] && tries < scatterCounts[k] * kTriesPerProp; ++tries) {
            // One draw a statement: the order of a call's arguments is the compiler's choice (GCC
            // drew the second first, clang the first). Depth before width keeps the desktop's props.
            float depth = unit(rng) * shape.half.y * kScatterExtent;
            float width = unit(rng) * shape.half.x * kScatterExtent;
            Vec2 p(width, depth);
            float yaw = unit(rng) * 180.0f;
            if (!inOpenGround(*this, shape, p) || grid.slopeAt(p.x, p.y) > kScatterSlope) continue;
            Vec3 at = origin + Vec3(p.x, grid.heightAt(p.x, p.y), p.y);
            instantiate(*original, at, math::euler(Vec3(0, yaw, 0)), &transform());
            ++placed;
        }
    }
}

void Terrain::bind(TypeBuilder<Terrain>& t) {
    t.field("size", &Terrain::size)
        .check(groundSizeRule(kMaxExtent))
        .field("cells", &Terrain::cells)
        .check(countRule(1, kMaxCells))
        .field("seed", &Terrain::seed)
        .field("noiseScale", &Terrain::noiseScale)
        .field("edgeRise", &Terrain::edgeRise)
        .field("hills", &Terrain::hills)
        .field("flats", &Terrain::flats)
        .field("roads", &Terrain::roads)
        .field("roadWidth", &Terrain::roadWidth)
        .field("color", &Terrain::color)
        .field("slopeColor", &Terrain::slopeColor)
        .field("walled", &Terrain::walled)
        .field("scatter", &Terrain::scatter)
        .field("scatterCounts", &Terrain::scatterCounts)
        .check(countRule(0, kMaxScatterCount))
        .field("scatterClearance", &Terrain::scatterClearance)
        .field("clearings", &Terrain::clearings);
}

}  // namespace o17
