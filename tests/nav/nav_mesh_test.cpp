// SPDX-License-Identifier: MIT
// Baking, loading, caching and crowds on the navigation mesh, without scene objects.
#include "engine/nav/agent_crowd.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/nav/nav_mesh_cache.h"
#include "platform/log.h"

#include <DetourNavMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <limits>

namespace o17 {
namespace {

/// A 40 m square floor (top at y = 0) with a wall across the middle that leaves a gap at +X.
NavGeometry walledLevel() {
    NavGeometry g;
    g.addBox(Mat4(1), {0, -0.5f, 0}, {20, 0.5f, 20});
    g.addBox(Mat4(1), {-4, 1.5f, 0}, {16, 1.5f, 0.5f});  // from x = -20 to 12
    return g;
}

TEST(NavMeshBake, WalkableFloorAroundAnObstacle) {
    NavBakeResult r = bakeNavMesh(walledLevel(), {});
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.data.empty());
    EXPECT_GT(r.polygons, 0);
    BakedNavMesh mesh;
    ASSERT_TRUE(mesh.load(r.data));
    EXPECT_EQ(mesh.polygonCount(), r.polygons);
    Vec3 p;
    EXPECT_TRUE(mesh.nearest({0, 0, -10}, {1, 2, 1}, &p));
    EXPECT_NEAR(p.y, 0, 0.3f);
    // Off the floor, and inside the wall (its 1 m top is eroded away by the agent radius).
    EXPECT_FALSE(mesh.nearest({0, 0, -30}, {1, 2, 1}, &p));
    EXPECT_FALSE(mesh.nearest({0, 0, 0}, {0.3f, 0.5f, 0.3f}, &p));
    // The way from one side to the other goes round the end of the wall.
    float length = 0;
    ASSERT_TRUE(mesh.pathLength({0, 0, -5}, {0, 0, 5}, &length));
    EXPECT_GT(length, 2 * 12.0f);
}

TEST(NavMeshBake, EmptyAndBrokenInput) {
    NavBakeResult none = bakeNavMesh({}, {});
    EXPECT_TRUE(none.error.empty());
    EXPECT_TRUE(none.data.empty());
    NavGeometry bad;
    bad.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    bad.indices = {0, 1, 5};
    EXPECT_FALSE(bakeNavMesh(bad, {}).error.empty());
    BakedNavMesh mesh;
    EXPECT_FALSE(mesh.load({1, 2, 3, 4}));
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(mesh.nearest({0, 0, 0}, {1, 1, 1}, nullptr));
}

// Tile data is handed to Detour only when every count fits the bytes and every index points inside
// the tile: Detour follows them unchecked, and a damaged cache entry can still carry a valid checksum.
// A cache entry found by fuzzing (valid checksum, a tile that lies) and every 16-bit word of a sound
// tile set to all ones in turn: each is refused or loads a mesh that answers queries (the sanitizer
// build stops at any read outside the tile).
TEST(NavMeshBake, DamagedTileDataIsRefusedOrSafeToQuery) {
    std::ifstream in(std::string(O17_TEST_DATA) + "/nav/data/lying_tile.navmesh", std::ios::binary);
    std::vector<unsigned char> entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(entry.size(), 16u);
    uint64_t key = 0;
    std::memcpy(&key, entry.data() + 8, sizeof key);
    std::vector<unsigned char> lying;
    ASSERT_TRUE(NavMeshCache::decode(key, entry.data(), entry.size(), lying)) << "the checksum is valid";
    BakedNavMesh mesh;
    EXPECT_FALSE(mesh.load(lying));

    const std::vector<unsigned char> sound = bakeNavMesh(walledLevel(), {}).data;
    ASSERT_TRUE(mesh.load(sound));
    int refused = 0;
    for (size_t at = 0; at + 1 < sound.size(); at += 2) {
        std::vector<unsigned char> bytes = sound;
        bytes[at] = bytes[at + 1] = 0xff;
        if (!mesh.load(bytes)) {
            ++refused;
            continue;
        }
        Vec3 p;
        float length;
        mesh.nearest({0, 0, -10}, {1, 2, 1}, &p);
        mesh.pathLength({0, 0, -5}, {0, 0, 5}, &length);
    }
    EXPECT_GT(refused, 0);
}

int logLinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& line : Debug::lines()) n += line.find(part) != std::string::npos;
    return n;
}

// Geometry far from the level (a collider a mutated file put at 1e12, a wall 100 km long) would
// make Recast's grid as large as the distance: it is left out or cut at the baked area's edge, and
// the level bakes as it would alone.
TEST(NavMeshBake, GeometryOutsideTheBakedAreaIsLeftOutOrCut) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec3 center, half;
        int leftOut;  ///< triangles left out (a box has 12)
    };
    const Case cases[] = {
        {"a box at 1e12", {1e12f, 0, 1e12f}, {1, 1, 1}, 12},
        {"a box at 5000", {5000, 0, 5000}, {1, 1, 1}, 12},
        {"a box at infinity", {inf, 0, 0}, {1, 1, 1}, 12},
        {"a wall 100 km long (its ends)", {0, 1, 30}, {50000, 1, 0.5f}, 4},
        {"a tower 100 km high (its top)", {0, 50000, -30}, {1, 50000, 1}, 2},
    };
    const int alone = bakeNavMesh(walledLevel(), {}).polygons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavGeometry g = walledLevel();
        g.addBox(Mat4(1), c.center, c.half);
        Debug::clear();
        NavBakeResult r = bakeNavMesh(g, {});
        ASSERT_TRUE(r.error.empty()) << r.error;
        BakedNavMesh mesh;
        ASSERT_TRUE(mesh.load(r.data));
        EXPECT_NEAR(r.polygons, alone, alone / 2 + 2);
        EXPECT_EQ(logLinesWith("warning: navigation mesh bake: " + std::to_string(c.leftOut) + " of 36 triangles lie outside"), 1);
        EXPECT_EQ(logLinesWith("navigation mesh bake"), 1) << "said once";
        float length = 0;
        EXPECT_TRUE(mesh.pathLength({0, 0, -5}, {0, 0, 5}, &length));
    }
}

TEST(NavMeshBake, TheAreaAndTheGridSizeBoundTheBake) {
    // Only the given area is baked.
    NavBakeSettings level;
    level.areaMin = {-20, -10, -20};
    level.areaMax = {20, 10, 20};
    NavGeometry g = walledLevel();
    g.addBox(Mat4(1), {60, -0.5f, 0}, {10, 0.5f, 10});
    Debug::clear();
    BakedNavMesh mesh;
    ASSERT_TRUE(mesh.load(bakeNavMesh(g, level).data));
    Vec3 p;
    EXPECT_TRUE(mesh.nearest({0, 0, -10}, {1, 2, 1}, &p));
    EXPECT_FALSE(mesh.nearest({60, 0, 0}, {1, 2, 1}, &p));
    EXPECT_EQ(logLinesWith("12 of 36 triangles lie outside the baked area"), 1);

    // A grid finer than the bound allows is baked with coarser cells, and still walks.
    NavBakeSettings fine;
    fine.cellSize = 0.1f;
    fine.maxGridColumns = 100 * 100;
    Debug::clear();
    ASSERT_TRUE(mesh.load(bakeNavMesh(walledLevel(), fine).data));
    EXPECT_EQ(logLinesWith("keep the grid within 10000 columns"), 1);
    float length = 0;
    EXPECT_TRUE(mesh.pathLength({0, 0, -5}, {0, 0, 5}, &length));
}

// The parts of a baked tile a forgery changes, where Detour lays them out.
struct ForgedTile {
    dtMeshHeader* header;
    float* verts;
    dtPoly* polys;
    dtPolyDetail* details;
    unsigned char* detailTris;

    explicit ForgedTile(std::vector<unsigned char>& data) {
        auto align = [](size_t bytes) { return (bytes + 3) & ~size_t(3); };
        header = reinterpret_cast<dtMeshHeader*>(data.data());
        size_t vertsAt = align(sizeof(dtMeshHeader));
        size_t polysAt = vertsAt + align(sizeof(float) * 3 * header->vertCount);
        size_t detailAt = polysAt + align(sizeof(dtPoly) * header->polyCount) + align(sizeof(dtLink) * header->maxLinkCount);
        size_t trisAt = detailAt + align(sizeof(dtPolyDetail) * header->detailMeshCount) +
                        align(sizeof(float) * 3 * header->detailVertCount);
        verts = reinterpret_cast<float*>(data.data() + vertsAt);
        polys = reinterpret_cast<dtPoly*>(data.data() + polysAt);
        details = reinterpret_cast<dtPolyDetail*>(data.data() + detailAt);
        detailTris = data.data() + trisAt;
    }
};

// A forged cache entry can carry a valid checksum over a tile whose counts Detour would follow
// into nothing: ground polygons whose detail meshes have no triangles (Detour's nearest point then
// reads past them), polygons of fewer than three corners or of a kind Detour does not know (it
// takes them for ground), off-mesh links without two ends, detail triangles whose corners are one
// corner thrice or that have no edge on their polygon's boundary, or corners so far out that their
// squared distances overflow (Detour's nearest point then finds no edge and follows a null one), or
// a tile a hair across (a query then looks through billions of tile places).
TEST(NavMeshBake, TilesWhosePolygonsCannotBeWalkedAreRefused) {
    const std::vector<unsigned char> sound = bakeNavMesh(walledLevel(), {}).data;
    ASSERT_TRUE(BakedNavMesh().load(sound));
    struct Case {
        const char* name;
        void (*forge)(ForgedTile& tile);
    };
    const Case cases[] = {
        {"detail meshes without triangles",
         [](ForgedTile& t) {
             for (int i = 0; i < t.header->polyCount; ++i) t.details[i].triCount = 0;
         }},
        {"polygons of two corners",
         [](ForgedTile& t) {
             for (int i = 0; i < t.header->polyCount; ++i) t.polys[i].vertCount = 2;
         }},
        {"polygons of a kind Detour does not know",
         [](ForgedTile& t) {
             for (int i = 0; i < t.header->polyCount; ++i) t.polys[i].setType(2);
         }},
        {"an off-mesh link of one end",
         [](ForgedTile& t) {
             t.polys[0].setType(DT_POLYTYPE_OFFMESH_CONNECTION);
             t.polys[0].vertCount = 1;
         }},
        {"detail triangles of one corner",
         [](ForgedTile& t) { std::fill_n(t.detailTris, 4 * size_t(t.header->detailTriCount), 0); }},
        {"detail triangles without an edge on their polygon's boundary",
         [](ForgedTile& t) {
             for (int i = 0; i < t.header->detailTriCount; ++i) t.detailTris[4 * i + 3] = 0;
         }},
        {"a corner beyond any level", [](ForgedTile& t) { t.verts[0] = 3e19f; }},
        {"a tile less than a metre across",
         [](ForgedTile& t) {
             t.header->bmax[0] = t.header->bmin[0] + 0.001f;
             t.header->bmax[2] = t.header->bmin[2] + 0.001f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> forged = sound;
        ForgedTile tile(forged);
        c.forge(tile);
        BakedNavMesh mesh;
        EXPECT_FALSE(mesh.load(forged));
    }
}

TEST(NavMeshBake, SteepSlopesAndHighLedgesAreNotWalkable) {
    NavGeometry g;
    g.addBox(Mat4(1), {0, -0.5f, 0}, {10, 0.5f, 10});
    // A block whose top is 1 m up: walkable on top, but not reachable from the floor.
    g.addBox(Mat4(1), {0, 0.5f, 0}, {3, 0.5f, 3});
    BakedNavMesh mesh;
    ASSERT_TRUE(mesh.load(bakeNavMesh(g, {}).data));
    float length;
    EXPECT_FALSE(mesh.pathLength({-8, 0, -8}, {0, 1, 0}, &length));
    EXPECT_TRUE(mesh.pathLength({-8, 0, -8}, {8, 0, 8}, &length));
}

TEST(NavMeshHash, ChangesWithGeometryAndSettings) {
    NavGeometry a = walledLevel();
    NavGeometry b = walledLevel();
    EXPECT_EQ(navInputHash(a, {}), navInputHash(b, {}));
    b.vertices[0].x += 0.01f;
    EXPECT_NE(navInputHash(a, {}), navInputHash(b, {}));
    NavBakeSettings wide;
    wide.agentRadius = 1.0f;
    EXPECT_NE(navInputHash(a, {}), navInputHash(a, wide));
}

class NavCacheDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("o17-navcache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(NavCacheDir, RoundTripAndDamagedEntries) {
    NavMeshCache cache(dir.string());
    NavBakeResult r = bakeNavMesh(walledLevel(), {});
    uint64_t key = navInputHash(walledLevel(), {});
    std::vector<unsigned char> back;
    EXPECT_FALSE(cache.load(key, back));
    ASSERT_TRUE(cache.save(key, r.data));
    ASSERT_TRUE(cache.load(key, back));
    EXPECT_EQ(back, r.data);
    BakedNavMesh mesh;
    EXPECT_TRUE(mesh.load(back));
    // Another key finds nothing; a truncated file reads as absent and is removed.
    EXPECT_FALSE(cache.load(key + 1, back));
    std::filesystem::resize_file(cache.pathFor(key), 40);
    EXPECT_FALSE(cache.load(key, back));
    EXPECT_FALSE(std::filesystem::exists(cache.pathFor(key)));
    // A flipped byte fails the checksum.
    ASSERT_TRUE(cache.save(key, r.data));
    {
        std::fstream f(cache.pathFor(key), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        f.put('\x5a');
    }
    EXPECT_FALSE(cache.load(key, back));
    // No directory: the cache is off.
    NavMeshCache off("");
    EXPECT_FALSE(off.save(key, r.data));
    EXPECT_FALSE(off.load(key, back));
}

// A size field that claims more than the file holds is damage, found before any of it is allocated.
TEST_F(NavCacheDir, ASizeBeyondTheFileIsDamageWithoutAllocatingIt) {
    NavMeshCache cache(dir.string());
    NavBakeResult r = bakeNavMesh(walledLevel(), {});
    uint64_t key = navInputHash(walledLevel(), {});
    ASSERT_TRUE(cache.save(key, r.data));
    for (uint64_t size : {uint64_t{(1ull << 31) - 1}, uint64_t{r.data.size() + 1}, uint64_t{0}, ~uint64_t{0}}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(cache.save(key, r.data));
        {
            std::fstream f(cache.pathFor(key), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(16);  // after the magic and the key
            f.write(reinterpret_cast<const char*>(&size), sizeof size);
        }
        std::vector<unsigned char> back;
        EXPECT_FALSE(cache.load(key, back));
        EXPECT_LT(back.capacity(), size_t{1} << 20);
        EXPECT_FALSE(std::filesystem::exists(cache.pathFor(key)));
    }
}

TEST(AgentCrowdMoves, ReachesAGoalAroundTheWall) {
    BakedNavMesh mesh;
    ASSERT_TRUE(mesh.load(bakeNavMesh(walledLevel(), {}).data));
    AgentCrowd crowd(mesh);
    const Vec3 reach(1, 2, 1);
    int id = crowd.add({0, 0, -5}, reach, {});
    ASSERT_GE(id, 0);
    Vec3 goal(0, 0, 5);
    ASSERT_TRUE(crowd.setTarget(id, goal, reach));
    EXPECT_EQ(crowd.path(id), CrowdPath::Pending);
    crowd.update(0.02f);
    EXPECT_EQ(crowd.path(id), CrowdPath::Valid);
    EXPECT_GT(crowd.remainingDistance(id), 24.0f);
    float maxX = 0;
    for (int i = 0; i < 1500 && glm::distance(crowd.position(id), goal) > 0.2f; ++i) {
        crowd.update(0.02f);
        maxX = std::max(maxX, crowd.position(id).x);
        // Never through the wall.
        Vec3 p = crowd.position(id);
        EXPECT_FALSE(p.x < 12 && std::abs(p.z) < 0.5f) << p.x << "," << p.z;
    }
    EXPECT_LT(glm::distance(crowd.position(id), goal), 0.3f);
    EXPECT_GT(maxX, 12.0f);
    EXPECT_LT(crowd.remainingDistance(id), 0.3f);
    // Speed is bounded by the agent's.
    EXPECT_LE(glm::length(crowd.velocity(id)), 3.5f + 1e-3f);
}

TEST(AgentCrowdMoves, OffMeshAgentsAndTargetsAreRefused) {
    BakedNavMesh mesh;
    ASSERT_TRUE(mesh.load(bakeNavMesh(walledLevel(), {}).data));
    AgentCrowd crowd(mesh);
    const Vec3 reach(1, 2, 1);
    EXPECT_EQ(crowd.add({0, 0, -40}, reach, {}), -1);
    EXPECT_EQ(crowd.add({0, 10, -5}, reach, {}), -1);
    int id = crowd.add({0, 0, -5}, reach, {});
    EXPECT_FALSE(crowd.setTarget(id, {100, 0, 100}, reach));
    EXPECT_EQ(crowd.path(id), CrowdPath::None);
    EXPECT_EQ(crowd.activeCount(), 1);
    crowd.remove(id);
    EXPECT_EQ(crowd.activeCount(), 0);
}

}  // namespace
}  // namespace o17
