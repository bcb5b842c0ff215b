// SPDX-License-Identifier: MIT
// Terrains as level designers shape them: the height field's features, the ground that rays and the
// navigation mesh meet, the scattered props and the meshes it draws with.
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/render/meshes.h"
#include "engine/terrain/height_field.h"
#include "app/lib/startup.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/terrain.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace o17 {
namespace {

HeightFieldShape quietShape() {
    HeightFieldShape s;
    s.half = {50, 50};
    s.relief = 0;
    s.edgeRise = 0;
    return s;
}

TEST(HeightFieldTest, EachFeatureShapesTheGroundAsDescribed) {
    struct Case {
        const char* what;
        HeightFieldShape shape;
        Vec2 at;
        float expected;
        float tolerance;
    };
    HeightFieldShape hill = quietShape(), hollow = quietShape(), flat = quietShape(), road = quietShape(),
                     rim = quietShape(), flatOnHill = quietShape();
    hill.hills = {{10, 10, 6, 5}};
    hollow.hills = {{0, 0, 4, -7}};
    flat.relief = 8;
    flat.flats = {{-20, 5, 6, 3}};
    road.relief = 8;
    road.roads = {{-30, 0, 30, 0}};
    rim.edgeRise = 12;
    flatOnHill.hills = {{0, 0, 20, 10}};
    flatOnHill.flats = {{0, 0, 3, 6}};
    const Case cases[] = {
        {"a hill peaks at its height", hill, {10, 10}, 5, 1e-4f},
        {"a hill is gone far away", hill, {-30, -30}, 0, 1e-3f},
        {"a hollow sinks", hollow, {0, 0}, -7, 1e-4f},
        {"a flat levels rolling ground", flat, {-18, 6}, 3, 1e-4f},
        {"a road lies at 0", road, {12, 1}, 0, 1e-4f},
        {"the rim climbs at the edge", rim, {50, 0}, 12, 1e-4f},
        {"no rim in the middle", rim, {10, 10}, 0, 1e-4f},
        {"a flat cuts a hill", flatOnHill, {1, 1}, 6, 1e-4f},
    };
    for (const Case& c : cases) EXPECT_NEAR(shapeHeight(c.shape, c.at.x, c.at.y), c.expected, c.tolerance) << c.what;
    // The noise is the same for the same seed, different for another.
    HeightFieldShape a = quietShape(), b = quietShape();
    a.relief = b.relief = 6;
    b.seed = 2;
    EXPECT_EQ(shapeHeight(a, 7, 3), shapeHeight(a, 7, 3));
    EXPECT_NE(shapeHeight(a, 7, 3), shapeHeight(b, 7, 3));
}

TEST(HeightFieldTest, TheGridsTrianglesFaceUpAndCarryItsHeights) {
    HeightFieldShape s = quietShape();
    s.relief = 5;
    s.hills = {{0, 0, 15, 8}};
    HeightGrid grid = HeightGrid::sample(s, 16);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    gridTriangles(grid, vertices, indices);
    ASSERT_EQ(indices.size(), 16u * 16u * 6u);
    for (size_t i = 0; i < indices.size(); i += 3) {
        Vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3 << " faces down";
        // Any point inside the triangle: the grid's height there is the triangle's.
        Vec3 mid = (a + b + c) / 3.0f;
        ASSERT_NEAR(grid.heightAt(mid.x, mid.z), mid.y, 1e-3f) << "triangle " << i / 3;
    }
    // The blocks' meshes together draw every triangle once, the hill's flanks among the steep
    // ones; a block size that does not divide the grid leaves smaller blocks at the far edges.
    for (int blockCells : {16, 5}) {
        size_t drawn = 0, steepDrawn = 0;
        for (const GridBlock& block : gridBlocks(grid, blockCells)) {
            render::Mesh gentle, steep;
            gridMeshes(grid, block, 0.7f, gentle, steep);
            drawn += gentle.indices.size() + steep.indices.size();
            steepDrawn += steep.indices.size();
        }
        EXPECT_EQ(drawn, indices.size()) << blockCells;
        EXPECT_GT(steepDrawn, 0u) << "the hill's flanks are steep";
    }
}

class TerrainScene : public ::testing::Test {
protected:
    void SetUp() override {
        app::registerAllTypes();
        World::get().reset();
        cacheDir_ = std::filesystem::temp_directory_path() / ("o17-terrain-test-" + std::to_string(::getpid()));
        NavSystem::get().setCacheDirectory(cacheDir_.string());
        NavSystem::get().clear();
    }
    void TearDown() override {
        World::get().reset();
        NavSystem::get().clear();
        std::filesystem::remove_all(cacheDir_);
    }
    /// A terrain under a level root that is switched on as the level set-up does.
    Terrain* makeTerrain(const std::function<void(Terrain&)>& shape) {
        GameObject* root = createObject("Level");
        root->setActive(false);
        GameObject* go = createObject("Terrain");
        go->transform().setParent(&root->transform(), false);
        go->transform().setLocalPosition({5, 2, -3});
        auto* t = go->addComponent<Terrain>();
        t->size = {80, 4, 80};
        t->cells = 32;
        shape(*t);
        root->setActive(true);
        World::get().frame(1.0f / 60.0f);
        return t;
    }
    std::filesystem::path cacheDir_;
};

TEST_F(TerrainScene, RaysAndTheNavigationMeshMeetTheGroundItDraws) {
    Terrain* t = makeTerrain([](Terrain& t) { t.hills = {{10, 0, 8, 6}}; });
    for (Vec2 p : {Vec2(0, 0), Vec2(15, 0), Vec2(-20, 17), Vec2(8, -9)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({p.x, 50, p.y}, {0, -1, 0}, &hit)) << p.x << "," << p.y;
        EXPECT_NEAR(hit.point.y, t->heightAt(p.x, p.y), 0.02f) << p.x << "," << p.y;
        Vec3 onMesh;
        ASSERT_TRUE(NavMesh::samplePosition({p.x, t->heightAt(p.x, p.y), p.y}, &onMesh, 2.0f)) << p.x << "," << p.y;
    }
    // The hill's top stands above the ground around it, and the walk goes over or round it.
    EXPECT_GT(t->heightAt(15, -3), t->heightAt(-20, 17) + 3.0f);
    std::vector<Vec3> corners;
    EXPECT_TRUE(NavMesh::findPath({-20, t->heightAt(-20, 0), 0}, {30, t->heightAt(30, 0), 0}, &corners));
    EXPECT_GE(corners.size(), 2u);
    // The edges are walled: a ray along the ground stops at the edge.
    RaycastHit wall;
    EXPECT_TRUE(Physics::raycast({5, 30, -3}, {1, 0, 0}, &wall, 100.0f));
    EXPECT_NEAR(wall.point.x, 5 + 40 - 1, 0.1f);
    // It draws with its own meshes, ground and slope, in blocks that each hold triangles.
    auto renderers = t->gameObject()->getComponents<MeshRenderer>();
    ASSERT_GE(renderers.size(), 4u) << "a 32-cell grid in blocks";
    for (MeshRenderer* r : renderers) {
        const render::Mesh* mesh = render::meshFor(r->mesh, r->size);
        ASSERT_NE(mesh, nullptr) << r->mesh;
        EXPECT_FALSE(mesh->indices.empty()) << r->mesh;
        EXPECT_TRUE(r->ground) << r->mesh;
    }
}

// The navigation mesh is baked over the terrain (and a little beyond its edge): a collider far
// off the ground is left out of the bake, with one line that says so.
TEST_F(TerrainScene, TheNavigationBakeCoversTheGroundAndLeavesOutWhatLiesFarOff) {
    GameObject* far = createObject("FarBlock");
    far->transform().setPosition({400, 0, 0});
    far->addComponent<BoxCollider>()->size = {4, 1, 4};
    Debug::clear();
    makeTerrain([](Terrain&) {});
    Vec3 onMesh;
    ASSERT_TRUE(NavMesh::samplePosition({5, 2, -3}, &onMesh, 4.0f));
    EXPECT_FALSE(NavMesh::samplePosition({400, 0.5f, 0}, &onMesh, 2.0f));
    int said = 0;
    for (const std::string& line : Debug::lines())
        said += line.find("warning: navigation mesh bake: 12 of ") == 0 &&
                line.find("lie outside the baked area ((-45.0, -800.0, -53.0) to (55.0, 800.0, 47.0))") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(TerrainScene, PropsAreScatteredOnOpenGroundOnly) {
    GameObject* prop = createObject("Bush");
    prop->setActive(false);
    Terrain* t = makeTerrain([&](Terrain& t) {
        t.flats = {{0, 0, 10, 0}};
        t.roads = {{-40, 20, 40, 20}};
        t.scatter = {prop};
        t.scatterCounts = {40};
    });
    auto children = t->gameObject()->children();
    ASSERT_EQ(children.size(), 40u);
    Vec3 origin = t->transform().position();
    for (const GameObject* c : children) {
        Vec3 p = c->transform().position() - origin;
        EXPECT_GT(glm::length(Vec2(p.x, p.z)), 10.0f + t->scatterClearance) << "on the flat";
        EXPECT_GT(std::fabs(p.z - 20), t->roadWidth * 0.5f + t->scatterClearance) << "on the road";
        EXPECT_NEAR(c->transform().position().y, t->heightAt(c->transform().position().x, c->transform().position().z),
                    1e-3f)
            << "standing on the ground";
    }
}

}  // namespace
}  // namespace o17
