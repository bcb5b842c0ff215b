// SPDX-License-Identifier: MIT
// Navigation agents on scene objects: placement, paths around obstacles, stopping, warping, and
// the mesh following the scene's static colliders.
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/register.h"
#include "engine/physics/physics_system.h"
#include "platform/camera.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace o17 {
namespace {

/// Notes whether its agent was on the mesh when it was enabled, as NPC set-up code checks.
class OnMeshProbe : public Behaviour {
public:
    // Counting the checks tells a probe that has not run yet from one that ran and found its agent
    // off the mesh.
    int checks = 0;
    bool wasOnMesh = false;
    void onEnable() override {
        ++checks;
        wasOnMesh = getComponent<NavMeshAgent>()->isOnNavMesh();
    }
};

// Each test starts with an empty world, no mesh in memory and an empty bake cache, then builds its
// level from box colliders. The mesh is baked from those colliders when something first asks for
// it, so the level must stand before the agents are placed.
class NavScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test while this runs before each one, so types are added
        // only when they are not there yet.
        if (!Registry::get().find("NavMeshAgent")) registerNavTypes();
        if (!Registry::get().find("Camera")) registerEngineTypes();
        if (!Registry::get().find("OnMeshProbe")) Registry::get().add<OnMeshProbe>("OnMeshProbe");
        World::get().reset();
        // The process id keeps test processes that run side by side from sharing, or deleting,
        // each other's cache.
        cacheDir = std::filesystem::temp_directory_path() / ("o17-nav-agent-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(cacheDir);
        NavSystem::get().setCacheDirectory(cacheDir.string());
        NavSystem::get().clear();
    }
    void TearDown() override {
        World::get().reset();
        NavSystem::get().clear();
        std::filesystem::remove_all(cacheDir);
    }

    // The size is the full extent and the position is the centre, local to the parent if there is
    // one.
    GameObject* box(const std::string& name, const Vec3& at, const Vec3& size, Transform* parent = nullptr) {
        GameObject* go = createObject(name);
        if (parent) go->transform().setParent(parent, false);
        go->transform().setLocalPosition(at);
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
    /// A 40 m floor with a wall across the middle from x = -20 to 12.
    void walledLevel(Transform* parent = nullptr) {
        // The floor is 1 m thick and centred at y = -0.5, which puts its top at y = 0. The wall
        // ends at x = -4 + 16 = 12, leaving a gap up to the floor's edge at x = 20.
        box("Floor", {0, -0.5f, 0}, {40, 1, 40}, parent);
        box("Wall", {-4, 1.5f, 0}, {32, 3, 1}, parent);
    }
    NavMeshAgent* agentAt(const Vec3& p, const std::string& name = "NPC") {
        GameObject* go = createObject(name);
        // The position is set before the component is added, so the agent looks for the mesh at p
        // rather than at the origin.
        go->transform().setPosition(p);
        return go->addComponent<NavMeshAgent>();
    }
    void frames(int n) {
        // A frame is 0.02 s, so 50 frames make one second of movement.
        for (int i = 0; i < n; ++i) World::get().frame(0.02f);
    }

    std::filesystem::path cacheDir;
};

TEST_F(NavScene, AgentReachesAGoalAroundAnObstacle) {
    walledLevel();
    NavMeshAgent* agent = agentAt({0, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->setDestination({0, 0, 5}));
    // The destination is accepted at once, but the path is only worked out in the next frame;
    // until then it is pending.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    frames(1);
    EXPECT_TRUE(agent->hasPath());
    // The straight line is 10 m, but the way leads from x = 0 out past the wall's end at x = 12
    // and back again, which is more than 2 * 12 m.
    EXPECT_GT(agent->remainingDistance(), 24.0f);
    Transform& tr = agent->transform();
    float maxX = 0;
    // The limit of 1000 frames is 20 s, so an agent that gets stuck fails the checks below instead
    // of looping forever.
    for (int i = 0; i < 1000 && agent->remainingDistance() > 0.05f; ++i) {
        frames(1);
        maxX = std::max(maxX, tr.position().x);
        EXPECT_FALSE(tr.position().x < 12 && std::abs(tr.position().z) < 0.5f) << "through the wall";
    }
    EXPECT_LT(math::distance(tr.position(), {0, 0, 5}), 0.3f);
    EXPECT_GT(maxX, 12.0f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(math::distance(agent->destination(), {0, 0, 5}), 0, 0.3f);
}

TEST_F(NavScene, AgentOffTheMeshReportsIt) {
    walledLevel();
    NavMeshAgent* lost = agentAt({0, 0, -40});
    EXPECT_FALSE(lost->isOnNavMesh());
    // The goal itself is on the floor; the call fails because the agent is not on the mesh.
    EXPECT_FALSE(lost->setDestination({0, 0, -5}));
    frames(20);
    EXPECT_EQ(lost->transform().position(), Vec3(0, 0, -40));
    EXPECT_FALSE(lost->hasPath());
    EXPECT_EQ(lost->remainingDistance(), 0.0f);
    // Floating far above the floor is off it too; warping onto the floor puts it on.
    NavMeshAgent* high = agentAt({0, 8, -5}, "High");
    EXPECT_FALSE(high->isOnNavMesh());
    EXPECT_TRUE(high->warp({0, 0, -5}));
    EXPECT_TRUE(high->isOnNavMesh());
    // A warp to a place without mesh fails and leaves the agent where it was.
    EXPECT_FALSE(high->warp({0, 0, -60}));
    EXPECT_NEAR(high->transform().position().z, -5, 0.1f);
}

TEST_F(NavScene, StopHoldsTheAgentAndResumeGoesOn) {
    walledLevel();
    NavMeshAgent* agent = agentAt({-15, 0, -10});
    agent->speed = 5;
    agent->acceleration = 100;
    ASSERT_TRUE(agent->setDestination({10, 0, -10}));
    // Half a second at 5 m/s covers about 2.5 m of the 25 m, so the agent is still well under way
    // when it is stopped.
    frames(25);
    agent->stop();
    EXPECT_TRUE(agent->isStopped());
    frames(10);  // slows to a halt
    Vec3 held = agent->transform().position();
    frames(25);
    EXPECT_LT(math::distance(agent->transform().position(), held), 0.01f);
    // Stopping keeps the path, which is why resuming needs no new destination.
    EXPECT_TRUE(agent->hasPath());
    agent->resume();
    frames(25);
    EXPECT_GT(agent->transform().position().x, held.x + 1);
}

TEST_F(NavScene, StoppingDistanceAndSpeed) {
    walledLevel();
    NavMeshAgent* agent = agentAt({-15, 0, -10});
    agent->stoppingDistance = 3;
    agent->speed = 6;
    agent->acceleration = 60;
    ASSERT_TRUE(agent->setDestination({5, 0, -10}));
    float top = 0;
    // 300 frames are 6 s, while the 17 m up to the stopping distance take about 3 s at 6 m/s, so
    // the agent has come to rest by the end.
    for (int i = 0; i < 300; ++i) {
        frames(1);
        top = std::max(top, math::length(agent->velocity()));
    }
    EXPECT_NEAR(top, 6, 0.2f);
    float left = math::distance(agent->transform().position(), {5, 0, -10});
    EXPECT_GT(left, 2.5f);
    EXPECT_LT(left, 3.5f);
}

TEST_F(NavScene, MovedObjectsTakeTheirAgentAlong) {
    walledLevel();
    NavMeshAgent* agent = agentAt({-15, 0, -10});
    ASSERT_TRUE(agent->setDestination({-15, 0, 15}));  // a long way round the wall
    frames(2);
    agent->transform().setPosition({-15, 0, 12});  // teleported by game code, past the wall
    // Two seconds at the default 3.5 m/s give at most 7 m: enough for the 3 m left from the new
    // place, far too little for the way round the wall. Arriving shows that the agent went on from
    // where it was put.
    frames(100);
    EXPECT_LT(math::distance(agent->transform().position(), {-15, 0, 15}), 0.3f);
}

TEST_F(NavScene, LevelSwitchedOnLaterIsBakedBeforeItsAgentsAsk) {
    // Inactive content root with the agent listed before the floor, as level roots are.
    GameObject* level = createObject("Level07");
    level->setActive(false);
    GameObject* npc = createObject("NPC");
    npc->transform().setParent(&level->transform(), false);
    npc->transform().setLocalPosition({0, 0, -5});
    npc->addComponent<NavMeshAgent>();
    auto* probe = npc->addComponent<OnMeshProbe>();
    walledLevel(&level->transform());
    frames(1);
    EXPECT_EQ(probe->checks, 0);
    // No frame runs between this call and the checks, so the mesh must already be baked while the
    // level's objects are being enabled.
    level->setActive(true);
    EXPECT_EQ(probe->checks, 1);
    EXPECT_TRUE(probe->wasOnMesh);
    EXPECT_GT(NavSystem::get().lastBake().polygons, 0);
}

// A soldier's hit boxes ride along with its agent: placing soldiers must not make the navigation
// gather the whole scene again for each one (the start of a large battle), while a still box that
// appears or goes must.
TEST_F(NavScene, OnlyStillCollidersMakeTheMeshStale) {
    walledLevel();
    NavMeshAgent* agent = agentAt({0, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    PhysicsSystem& physics = PhysicsSystem::get();
    const uint64_t before = physics.staticGeometryVersion();
    // This box is a child of the agent and moves with it, so neither its arrival nor its switching
    // off may raise the version.
    GameObject* hitBox = box("Spine", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, &agent->transform());
    EXPECT_EQ(physics.staticGeometryVersion(), before);
    hitBox->setActive(false);
    EXPECT_EQ(physics.staticGeometryVersion(), before);
    GameObject* crate = box("Crate", {5, 0.5f, -5}, {1, 1, 1});
    const uint64_t withCrate = physics.staticGeometryVersion();
    EXPECT_GT(withCrate, before);
    crate->setActive(false);
    EXPECT_GT(physics.staticGeometryVersion(), withCrate);
}

TEST_F(NavScene, SettingsAndLayersShapeTheMesh) {
    GameObject* settingsObject = createObject("Navigation");
    auto* settings = settingsObject->addComponent<NavMeshSettings>();
    // The mask has one bit per layer; with only bit 9 set, a floor on another layer gives no
    // walkable mesh.
    settings->walkableLayers = Physics::layerBit(9);
    GameObject* floor = box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    frames(1);
    NavMeshAgent* agent = agentAt({0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());  // the floor is on layer 0
    destroy(agent->gameObject());
    frames(1);
    floor->layer = 9;
    destroy(floor);
    box("Floor9", {0, -0.5f, 0}, {40, 1, 40})->layer = 9;
    frames(1);
    NavSystem::get().rebuild();
    EXPECT_TRUE(agentAt({0, 0, 0}, "Again")->isOnNavMesh());
    Vec3 p;
    // The last argument limits how far the mesh may be from the point: from 1 m up the floor is
    // within 2 m, from 10 m up it is not.
    EXPECT_TRUE(NavMesh::samplePosition({3, 1, 3}, &p, 2));
    EXPECT_NEAR(p.y, 0, 0.3f);
    EXPECT_FALSE(NavMesh::samplePosition({3, 10, 3}, &p, 2));
}

TEST_F(NavScene, ASecondBakeOfTheSameLevelComesFromTheCache) {
    walledLevel();
    NavSystem::get().rebuild();
    EXPECT_FALSE(NavSystem::get().lastBake().fromCache);
    int polygons = NavSystem::get().lastBake().polygons;
    // Clearing drops the mesh in memory but not the cache files, so the second bake of the same
    // colliders can be read back from disk.
    NavSystem::get().clear();
    NavSystem::get().rebuild();
    EXPECT_TRUE(NavSystem::get().lastBake().fromCache);
    EXPECT_EQ(NavSystem::get().lastBake().polygons, polygons);
    EXPECT_TRUE(agentAt({0, 0, -5})->isOnNavMesh());
}

TEST_F(NavScene, BakedWhenASceneWithSettingsLoadsElseWhenAsked) {
    walledLevel();
    NavSystem::get().sceneLoaded("Menu");  // no settings, no agents: nothing baked yet
    EXPECT_EQ(NavSystem::get().mesh(), nullptr);
    EXPECT_TRUE(NavMesh::baked());         // asking bakes it
    // The question above baked a mesh, which has to go so that the next check shows the scene load
    // itself baking one.
    NavSystem::get().clear();
    createObject("Navigation")->addComponent<NavMeshSettings>();
    NavSystem::get().sceneLoaded("GamePlay");
    ASSERT_NE(NavSystem::get().mesh(), nullptr);
    EXPECT_GT(NavSystem::get().lastBake().polygons, 0);
    float length = 0;
    EXPECT_TRUE(NavMesh::pathLength({0, 0, -5}, {0, 0, 5}, &length));
    EXPECT_GT(length, 24.0f);
}

TEST_F(NavScene, AgentDefaults) {
    // The defaults are read through the registered field names, so a field missing from the
    // registration would also break this test.
    const TypeInfo* t = Registry::get().find("NavMeshAgent");
    ASSERT_NE(t, nullptr);
    NavMeshAgent* a = agentAt({0, 0, 0});
    EXPECT_FLOAT_EQ(t->field("speed")->get(*a).asFloat(), 3.5f);
    EXPECT_FLOAT_EQ(t->field("acceleration")->get(*a).asFloat(), 8.0f);
    EXPECT_FLOAT_EQ(t->field("angularSpeed")->get(*a).asFloat(), 120.0f);
    EXPECT_TRUE(t->field("autoBraking")->get(*a).asBool());
    const TypeInfo* s = Registry::get().find("NavMeshSettings");
    ASSERT_NE(s, nullptr);
    // As a mask, -1 has every bit set, so all layers are walkable unless a scene says otherwise.
    EXPECT_EQ(s->field("walkableLayers")->get(*createObject("S")->addComponent<NavMeshSettings>()).asInt(), -1);
}

}  // namespace
}  // namespace o17

namespace o17 {
namespace {

// The avoidance level of detail: two agents walking head-on along the same line steer round each
// other and pass where the view sees them (full quality near the main camera), when they fight far
// from it, and when they just walk far from it (low quality); their bodies never overlap.
TEST_F(NavScene, AgentsInViewOrInAFightSteerRoundEachOther) {
    struct Case {
        const char* name;
        Vec3 camera;
        bool fighting;
    };
    const Case cases[] = {{"near the view", {0, 2, -8}, false},
                          {"fighting far from it", {0, 2, -400}, true},
                          {"walking far from it", {0, 2, -400}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one SetUp, so each clears the world and the mesh itself; otherwise
        // agents and cameras of the case before would remain.
        World::get().reset();
        NavSystem::get().clear();
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        auto* cam = createObject("Camera")->addComponent<Camera>();
        cam->isMain = true;
        cam->transform().setPosition(c.camera);
        NavMeshAgent* a = agentAt({-8, 0, 0}, "A");
        NavMeshAgent* b = agentAt({8, 0, 0}, "B");
        for (NavMeshAgent* n : {a, b}) {
            n->radius = 0.4f;
            n->speed = 3;
            n->acceleration = 20;
            n->fullAvoidance = c.fighting;
        }
        ASSERT_TRUE(a->setDestination({8, 0, 0}));
        // Each agent's goal is the other's starting point, which makes their straight paths
        // collide near x = 0.
        ASSERT_TRUE(b->setDestination({-8, 0, 0}));
        float closest = 100;
        // 400 frames are 8 s; the 16 m take a little over 5 s at 3 m/s, which leaves time for
        // steering round.
        for (int i = 0; i < 400; ++i) {
            frames(1);
            closest = std::min(closest, math::distance(a->transform().position(), b->transform().position()));
        }
        // Two radii of 0.4 m touch at 0.8 m between centres; the bound sits 0.2 m below that,
        // while agents walking straight through each other would come close to 0.
        EXPECT_GT(closest, 0.6f);
        // Ending within 2 m of its goal shows that each agent got past the other rather than both
        // halting face to face.
        EXPECT_GT(a->transform().position().x, 6.0f);
        EXPECT_LT(b->transform().position().x, -6.0f);
    }
}

}  // namespace
}  // namespace o17
