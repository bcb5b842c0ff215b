// SPDX-License-Identifier: MIT
// The Bullet world on its own: queries against known geometry, triggers, bodies.
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace o17 {
namespace {

/// A floor (layer 0), a wall (layer 3) across +X, a trigger zone and a sphere on layer 5.
class QueryWorld : public ::testing::Test {
protected:
    void SetUp() override {
        floor = add(ShapeDesc::box({10, 0.5f, 10}), {0, -0.5f, 0}, 0);
        wall = add(ShapeDesc::box({0.5f, 2, 5}), {5, 2, 0}, 3);
        zone = add(ShapeDesc::box({1, 1, 1}), {-5, 1, 0}, 0, true);
        ball = add(ShapeDesc::sphere(1), {0, 1, 8}, 5);
    }
    BodyId add(const ShapeDesc& s, const Vec3& at, int layer, bool trigger = false) {
        BodyDesc d;
        d.shape = s;
        d.position = at;
        d.layer = layer;
        d.trigger = trigger;
        d.owner = &tagStorage[world.bodyCount()];
        return world.add(d);
    }
    PhysicsWorld world;
    int tagStorage[16] = {};
    BodyId floor, wall, zone, ball;
};

struct RayCase {
    const char* name;
    Vec3 origin, dir;
    float maxDistance;
    unsigned mask;
    bool hits;
    int body;  // 0 floor, 1 wall, 3 ball
    float distance;
};

TEST_F(QueryWorld, RaycastTable) {
    const unsigned all = Physics::kAllLayers;
    const RayCase cases[] = {
        {"down onto the floor", {0, 5, 0}, {0, -1, 0}, INFINITY, all, true, 0, 5},
        {"unnormalised direction", {0, 5, 0}, {0, -7, 0}, INFINITY, all, true, 0, 5},
        {"into the wall", {0, 1, 0}, {1, 0, 0}, INFINITY, all, true, 1, 4.5f},
        {"too short to reach the wall", {0, 1, 0}, {1, 0, 0}, 4.0f, all, false, 0, 0},
        {"mask without the wall's layer", {0, 1, 0}, {1, 0, 0}, 20.0f, ~Physics::layerBit(3), false, 0, 0},
        {"mask with only the wall", {0, 10, 0}, {0, -1, 0}, INFINITY, Physics::layerBit(3), false, 0, 0},
        {"triggers are not hit", {-5, 5, 0}, {0, -1, 0}, INFINITY, all, true, 0, 5},
        {"sphere from the side", {-3, 1, 8}, {1, 0, 0}, INFINITY, all, true, 3, 2},
        {"up into nothing", {0, 1, 0}, {0, 1, 0}, INFINITY, all, false, 0, 0},
        {"zero direction", {0, 5, 0}, {0, 0, 0}, INFINITY, all, false, 0, 0},
        {"starting inside the ball leaves it", {0, 1, 8}, {0, 1, 0}, INFINITY, all, false, 0, 0},
        {"starting inside the ball reaches the floor", {0, 1, 8}, {0, -1, 0}, INFINITY, all, true, 0, 1},
    };
    BodyId bodies[] = {floor, wall, zone, ball};
    for (const RayCase& c : cases) {
        WorldHit hit;
        bool got = world.raycast(c.origin, c.dir, c.maxDistance, c.mask, &hit);
        ASSERT_EQ(got, c.hits) << c.name;
        if (!c.hits) continue;
        EXPECT_EQ(hit.body, bodies[c.body]) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(math::distance(hit.point, c.origin + math::normalized(c.dir) * c.distance), 0, 1e-3f) << c.name;
        EXPECT_EQ(hit.owner, &tagStorage[c.body]) << c.name;
    }
}

TEST_F(QueryWorld, RaycastNormalFacesTheRay) {
    WorldHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {1, 0, 0}, 100, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    ASSERT_TRUE(world.raycast({0, 3, 0}, {0, -1, 0}, 100, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

TEST_F(QueryWorld, RaycastAllReturnsEveryColliderOnce) {
    // A line of boxes along +Z above the floor: the ray passes through all of them.
    std::vector<BodyId> line;
    for (int i = 0; i < 5; ++i) line.push_back(add(ShapeDesc::box({0.5f, 0.5f, 0.5f}), {-8, 1, -8.0f + 3 * i}, 1));
    std::vector<WorldHit> hits;
    world.raycastAll({-8, 1, -10}, {0, 0, 1}, 100, Physics::kAllLayers, hits);
    ASSERT_EQ(hits.size(), line.size());
    for (BodyId id : line) {
        auto it = std::find_if(hits.begin(), hits.end(), [&](const WorldHit& h) { return h.body == id; });
        ASSERT_NE(it, hits.end());
        // Each hit is where the ray enters that box.
        EXPECT_NEAR(it->point.z, world.position(id).z - 0.5f, 1e-3f);
        EXPECT_NEAR(it->distance, it->point.z + 10, 1e-3f);
    }
    // The mask applies to every hit, and a short ray stops early.
    world.raycastAll({-8, 1, -10}, {0, 0, 1}, 100, ~Physics::layerBit(1), hits);
    EXPECT_TRUE(hits.empty());
    world.raycastAll({-8, 1, -10}, {0, 0, 1}, 4.0f, Physics::kAllLayers, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(QueryWorld, RaycastAllReportsAMeshOnceAtItsNearSide) {
    auto cube = std::make_shared<TriangleMesh>();
    cube->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    cube->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    BodyId mesh = add(ShapeDesc::triangles(cube), {0, 5, -8}, 0);
    std::vector<WorldHit> hits;
    world.raycastAll({0, 5, -15}, {0, 0, 1}, 10, Physics::kAllLayers, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].body, mesh);
    EXPECT_NEAR(hits[0].distance, 6, 1e-3f);
}

TEST_F(QueryWorld, SphereCastDistanceIsHowFarTheCentreTravelled) {
    WorldHit hit;
    ASSERT_TRUE(world.sphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 100, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.body, wall);
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);  // wall face at x = 4.5, radius 0.5
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    // Dropping onto the floor from 3 m: the centre stops one radius above it.
    ASSERT_TRUE(world.sphereCast({0, 3, 0}, 0.5f, {0, -1, 0}, 100, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    // Too short, masked out, and a wide sphere catching a wall that a ray would pass.
    EXPECT_FALSE(world.sphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 3.9f, Physics::kAllLayers, &hit));
    EXPECT_FALSE(world.sphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 100, Physics::layerBit(7), &hit));
    EXPECT_FALSE(world.raycast({0, 1, 5.8f}, {1, 0, 0}, 100, Physics::layerBit(3), &hit));
    EXPECT_TRUE(world.sphereCast({0, 1, 5.8f}, 1.0f, {1, 0, 0}, 100, Physics::layerBit(3), &hit));
}

TEST_F(QueryWorld, SphereCastIgnoresWhatItStartsIn) {
    WorldHit hit;
    // Starting inside the ball, moving up and away: nothing is hit.
    EXPECT_FALSE(world.sphereCast({0, 1, 8}, 0.2f, {0, 1, 0}, 10, Physics::kAllLayers, &hit));
}

TEST_F(QueryWorld, BoundsFollowShapeAndPose) {
    Bounds b = world.bounds(wall);
    EXPECT_NEAR(b.center.x, 5, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    world.setPose(wall, {0, 10, 0}, math::angleAxis(90, math::kUp));
    b = world.bounds(wall);
    EXPECT_NEAR(b.center.y, 10, 1e-4f);
    EXPECT_NEAR(b.extents.x, 5, 1e-3f);
    EXPECT_NEAR(b.extents.z, 0.5f, 1e-3f);
    // Moved bodies are found where they are now.
    WorldHit hit;
    ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, 100, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.body, wall);
    EXPECT_EQ(world.bounds(BodyId{}).extents, Vec3(0));
}

TEST_F(QueryWorld, RemovedBodiesAreGoneAndTheirIdsStale) {
    world.remove(wall);
    EXPECT_FALSE(world.contains(wall));
    EXPECT_FALSE(world.raycast({0, 1, 0}, {1, 0, 0}, 100, Physics::kAllLayers, nullptr));
    BodyId again = add(ShapeDesc::box({0.5f, 2, 5}), {5, 2, 0}, 3);
    EXPECT_EQ(again.index, wall.index);
    EXPECT_FALSE(world.contains(wall));
    // A change through a stale id is a programmer error: a debug build stops there, a release
    // build logs it and changes nothing.
    EXPECT_DEBUG_DEATH(world.remove(wall), "stale physics body id in remove");
    EXPECT_TRUE(world.contains(again));
}

// ---------------------------------------------------------------- triggers and bodies

class TriggerWorld : public ::testing::Test {
protected:
    BodyId addBox(const Vec3& half, const Vec3& at, Motion m, bool trigger) {
        BodyDesc d;
        d.shape = ShapeDesc::box(half);
        d.position = at;
        d.motion = m;
        d.trigger = trigger;
        d.useGravity = false;
        return world.add(d);
    }
    int entersOf(BodyId trigger, BodyId other) const {
        int n = 0;
        for (const TriggerEnter& e : world.triggerEnters()) n += e.trigger == trigger && e.other == other;
        return n;
    }
    PhysicsWorld world;
};

TEST_F(TriggerWorld, EntersOncePerEntryAndNotWhileInside) {
    BodyId zone = addBox({1, 1, 1}, {0, 0, 0}, Motion::Static, true);
    BodyId mover = addBox({0.25f, 0.25f, 0.25f}, {-3, 0, 0}, Motion::Kinematic, false);
    int total = 0;
    std::vector<int> stepsWithEnter;
    // Walk through the zone, out the far side, and back in again.
    for (int i = 0; i <= 60; ++i) {
        float x = i <= 40 ? -3 + 0.15f * i : 3 - 0.15f * (i - 40);
        world.setPose(mover, {x, 0, 0}, Quat(1, 0, 0, 0));
        world.step(0.02f);
        int n = entersOf(zone, mover);
        total += n;
        if (n) stepsWithEnter.push_back(i);
    }
    EXPECT_EQ(total, 2);
    ASSERT_EQ(stepsWithEnter.size(), 2u);
    EXPECT_LT(stepsWithEnter[0], 20);
    EXPECT_GT(stepsWithEnter[1], 40);
}

TEST_F(TriggerWorld, StaticThingsInsideAZoneDoNotEnterIt) {
    BodyId zone = addBox({2, 2, 2}, {0, 0, 0}, Motion::Static, true);
    BodyId rock = addBox({0.5f, 0.5f, 0.5f}, {0, 0, 0}, Motion::Static, false);
    world.step(0.02f);
    EXPECT_EQ(entersOf(zone, rock), 0);
    // The character mover is kinematic in spirit but parked: it still counts as an activator.
    BodyId parked = addBox({0.5f, 0.5f, 0.5f}, {1, 0, 0}, Motion::Static, false);
    world.setTriggerActivator(parked, true);
    world.step(0.02f);
    EXPECT_EQ(entersOf(zone, parked), 1);
}

TEST_F(TriggerWorld, AZoneOnTheTerrainReportsWhatMovesAndNeverTheTerrain) {
    // A terrain of 2 x 2 m cells, each of two triangles, 10 m a side; the zone sits half in it.
    auto grid = std::make_shared<TriangleMesh>();
    constexpr int kCells = 5;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) grid->vertices.push_back({-5.0f + 2 * x, 0.0f, -5.0f + 2 * z});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            grid->indices.insert(grid->indices.end(), {a, c, b, b, c, d});
        }
    BodyDesc ground;
    ground.shape = ShapeDesc::triangles(grid);
    BodyId terrain = world.add(ground);
    BodyId zone = addBox({2, 1, 2}, {0, 0, 0}, Motion::Static, true);
    BodyId rock = addBox({0.3f, 0.3f, 0.3f}, {1, 0.3f, 0}, Motion::Static, false);
    world.step(0.02f);
    EXPECT_TRUE(world.triggerEnters().empty());

    // A parked player (the character mover's body), a thrown thing and a moving zone: each is reported once.
    BodyId player = addBox({0.4f, 0.9f, 0.4f}, {-1, 0.9f, 0}, Motion::Static, false);
    world.setTriggerActivator(player, true);
    BodyId thrown = addBox({0.1f, 0.1f, 0.1f}, {0, 0.5f, 1}, Motion::Dynamic, false);
    BodyId sweeper = addBox({0.5f, 0.5f, 0.5f}, {20, 0, 0}, Motion::Kinematic, true);
    world.step(0.02f);
    EXPECT_EQ(entersOf(zone, player), 1);
    EXPECT_EQ(entersOf(zone, thrown), 1);
    EXPECT_EQ(entersOf(zone, terrain), 0);
    EXPECT_EQ(entersOf(zone, rock), 0);
    // A zone that moves meets the still things it comes over, the terrain and the other zone too.
    world.setPose(sweeper, {1, 0.3f, 0}, Quat(1, 0, 0, 0));
    world.step(0.02f);
    EXPECT_EQ(entersOf(sweeper, terrain), 1);
    EXPECT_EQ(entersOf(sweeper, rock), 1);
    EXPECT_EQ(entersOf(sweeper, zone), 1);
    EXPECT_EQ(entersOf(zone, sweeper), 1);
}

TEST_F(TriggerWorld, IgnoredPairsAndReaddedBodies) {
    BodyId zone = addBox({1, 1, 1}, {0, 0, 0}, Motion::Static, true);
    BodyId a = addBox({0.25f, 0.25f, 0.25f}, {0, 0, 0}, Motion::Kinematic, false);
    world.ignore(zone, a, true);
    EXPECT_TRUE(world.ignored(zone, a));
    world.step(0.02f);
    EXPECT_EQ(entersOf(zone, a), 0);
    world.ignore(zone, a, false);
    world.step(0.02f);
    EXPECT_EQ(entersOf(zone, a), 1);
    // Removing and adding again inside the zone is a new entry.
    world.remove(a);
    BodyId b = addBox({0.25f, 0.25f, 0.25f}, {0, 0, 0}, Motion::Kinematic, false);
    world.step(0.02f);
    EXPECT_EQ(entersOf(zone, b), 1);
    // A removed body leaves nothing dangling in the ignore lists of others.
    world.ignore(zone, b, true);
    world.remove(b);
    world.step(0.02f);
    EXPECT_TRUE(world.triggerEnters().empty());
}

TEST_F(TriggerWorld, DynamicBodiesFallStopAndFeelDrag) {
    BodyId ground = addBox({10, 0.5f, 10}, {0, -0.5f, 0}, Motion::Static, false);
    (void)ground;
    BodyDesc d;
    d.shape = ShapeDesc::sphere(0.5f);
    d.position = {0, 5, 0};
    d.motion = Motion::Dynamic;
    BodyId ball = world.add(d);
    for (int i = 0; i < 150; ++i) world.step(0.02f);
    EXPECT_NEAR(world.position(ball).y, 0.5f, 0.05f);
    // Linear drag slows a body in free flight without gravity.
    world.setMotion(ball, Motion::Dynamic, 1, false);
    world.setPose(ball, {0, 50, 0}, Quat(1, 0, 0, 0));
    world.setLinearVelocity(ball, {10, 0, 0});
    world.setDrag(ball, 1.0f, 0);
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    float v = world.linearVelocity(ball).x;
    EXPECT_NEAR(v, 10 * std::pow(0.98f, 50.0f), 0.05f);
    EXPECT_NEAR(world.position(ball).y, 50, 1e-3f);
    // Impulse and force depend on mass; a static body ignores both.
    world.setMotion(ball, Motion::Dynamic, 2, false);
    world.setDrag(ball, 0, 0);
    world.setLinearVelocity(ball, {0, 0, 0});
    world.applyImpulse(ball, {4, 0, 0});
    EXPECT_NEAR(world.linearVelocity(ball).x, 2, 1e-4f);
    world.setMotion(ball, Motion::Static, 2, false);
    world.applyImpulse(ball, {4, 0, 0});
    EXPECT_EQ(world.linearVelocity(ball), Vec3(0));
}

TEST_F(TriggerWorld, SimulatedBodiesMeetStillKinematicAndSimulatedOnes) {
    addBox({10, 0.5f, 10}, {0, -0.5f, 0}, Motion::Static, false);  // floor, top at y = 0
    auto crate = [&](const Vec3& at, Motion m) {
        BodyDesc d;
        d.shape = ShapeDesc::box({0.5f, 0.5f, 0.5f});
        d.position = at;
        d.motion = m;
        return world.add(d);
    };
    BodyId bottom = crate({0, 0.5f, 0}, Motion::Dynamic);
    BodyId top = crate({0, 2.5f, 0}, Motion::Dynamic);
    BodyId rock = crate({3, 3, 0}, Motion::Static);
    for (int i = 0; i < 100; ++i) world.step(0.02f);
    EXPECT_NEAR(world.position(bottom).y, 0.5f, 0.05f);
    EXPECT_NEAR(world.position(top).y, 1.5f, 0.05f);  // stacked on the other crate
    EXPECT_NEAR(world.position(rock).y, 3, 1e-4f);
    // A still body made simulated falls onto the floor; a kinematic one pushes the stack along.
    world.setMotion(rock, Motion::Dynamic, 1, true);
    BodyId pusher = crate({-3, 0.5f, 0}, Motion::Kinematic);
    for (int i = 0; i < 100; ++i) {
        world.setPose(pusher, {std::min(-3 + 0.05f * i, 0.0f), 0.5f, 0}, Quat(1, 0, 0, 0));
        world.step(0.02f);
    }
    EXPECT_NEAR(world.position(rock).y, 0.5f, 0.05f);
    EXPECT_GT(world.position(bottom).x, 0.9f);
}

TEST_F(TriggerWorld, IgnoredBodiesPassThroughEachOther) {
    BodyId ground = addBox({10, 0.5f, 10}, {0, -0.5f, 0}, Motion::Static, false);
    BodyDesc d;
    d.shape = ShapeDesc::sphere(0.5f);
    d.position = {0, 2, 0};
    d.motion = Motion::Dynamic;
    BodyId ball = world.add(d);
    world.ignore(ground, ball, true);
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    EXPECT_LT(world.position(ball).y, -1.0f);
}

TEST(PhysicsWorldShapes, EmptyMeshMakesABodyThatNothingHits) {
    PhysicsWorld world;
    BodyDesc d;
    d.shape = ShapeDesc::triangles(std::make_shared<TriangleMesh>());
    BodyId id = world.add(d);
    EXPECT_TRUE(world.contains(id));
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers, nullptr));
    world.step(0.02f);
}

}  // namespace
}  // namespace o17
