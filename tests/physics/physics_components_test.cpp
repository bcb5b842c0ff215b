// SPDX-License-Identifier: MIT
// Colliders, rigid bodies and the character controller on scene objects, through platform/physics.h
// and the frame's fixed steps.
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace o17 {
namespace {

/// Writes down every trigger entry it hears about.
class TriggerListener : public Behaviour {
public:
    // One name is stored per entry, in call order and with repeats, so the size counts entries and
    // the contents tell who came in.
    std::vector<std::string> entered;
    void onTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name); }
};

// The world, the log and the type registry are reached through static calls and shared by the
// tests, so each test starts from a reset world and an emptied log, with a single floor in place.
class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, while a type added by an earlier one may still be
        // registered, so it is added only when the lookup fails.
        if (!Registry::get().find("TriggerListener")) Registry::get().add<TriggerListener>("TriggerListener");
        World::get().reset();
        // The mesh test looks at the last log line and searches the others, so lines left by an
        // earlier test have to go.
        Debug::clear();
        // One metre thick and centred at y = -0.5, the floor has its top at y = 0. It reaches 20 m
        // from the origin along X and Z, so objects placed at x = 30 or beyond have no floor under
        // them.
        floor = box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    }
    void TearDown() override { World::get().reset(); }

    // `at` is the centre and `size` the full edge lengths, so a crate of size 1 rests on the floor
    // at y = 0.5. The size is set after the component is added, and many tests query straight
    // away, so a query has to pick up such late values itself.
    GameObject* box(const std::string& name, const Vec3& at, const Vec3& size, int layer = 0) {
        GameObject* go = createObject(name);
        go->layer = layer;
        go->transform().setPosition(at);
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
    // Fifty frames of 0.02 s make one second of simulated time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(0.02f);
    }

    GameObject* floor = nullptr;
};

TEST_F(PhysicsScene, RaycastReportsColliderAndTransform) {
    GameObject* crate = box("Crate", {0, 0.5f, 5}, {1, 1, 1}, 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider, crate->getComponent<Collider>());
    EXPECT_EQ(hit.transform, &crate->transform());
    // The crate's centre is at z = 5 and its half depth is 0.5, which puts the near face at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // Layer mask, linecast short of the crate, and one through it.
    EXPECT_FALSE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 100, ~Physics::layerBit(4)));
    // A linecast takes two end points, not a direction: z = 4 lies before the face at 4.5, z = 6
    // beyond it.
    EXPECT_FALSE(Physics::linecast({0, 0.5f, 0}, {0, 0.5f, 4}));
    EXPECT_TRUE(Physics::linecast({0, 0.5f, 0}, {0, 0.5f, 6}, &hit));
    EXPECT_EQ(hit.collider->gameObject(), crate);
}

TEST_F(PhysicsScene, CollidersFollowTheirTransformsAndScale) {
    GameObject* crate = box("Crate", {0, 0.5f, 5}, {1, 1, 1});
    crate->transform().setPosition({10, 0.5f, 5});
    crate->transform().setLocalScale({2, 2, 2});
    // The collider already existed when its object was moved and scaled, so the new pose is
    // carried over to the physics side before the rays are cast.
    Physics::syncTransforms();
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 20));
    ASSERT_TRUE(Physics::raycast({10, 0.5f, 0}, {0, 0, 1}, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);  // scaled to 2 m: front face at z = 4
    Bounds b = crate->getComponent<Collider>()->bounds();
    // Extents are half sizes: size 1 times scale 2, halved, gives 1.
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-3f);
    // A collider's centre offset is scaled and rotated with the object.
    crate->getComponent<BoxCollider>()->center = {0, 0, 1};
    crate->transform().setRotation(math::angleAxis(90, math::kUp));
    Physics::syncTransforms();
    // The offset (0, 0, 1) is doubled by the scale to (0, 0, 2), and the quarter turn about the up
    // axis takes +Z to +X, so the centre lands at 10 + 2 = 12.
    EXPECT_NEAR(crate->getComponent<Collider>()->bounds().center.x, 12.0f, 1e-3f);
}

// A body is built again only from what changed since the last sync: each input alone moves it.
TEST_F(PhysicsScene, ABodyFollowsEachChangeOfItsColliderAndOfTheTransformsAboveIt) {
    // `change` is applied to a crate under a rack, with a second possible parent at hand; `center`
    // and `extents` are the world bounds expected after it.
    struct Case {
        const char* what;
        std::function<void(GameObject& rack, GameObject& crate, GameObject& other)> change;
        Vec3 center, extents;
    };
    // Unchanged, the rack at z = 10 and the crate's local x of 2 give a centre of (2, 0, 10) with
    // half sizes of 0.5. The other rows differ from this by one input.
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&, GameObject&, GameObject&) {}, {2, 0, 10}, {0.5f, 0.5f, 0.5f}},
        {"the centre alone",
         [](GameObject&, GameObject& crate, GameObject&) {
             crate.getComponent<BoxCollider>()->center = {0, 1, 0};
         },
         {2, 1, 10},
         {0.5f, 0.5f, 0.5f}},
        {"the size alone",
         [](GameObject&, GameObject& crate, GameObject&) {
             crate.getComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {2, 0, 10},
         {1, 1, 1}},
        {"the parent moved",
         [](GameObject& rack, GameObject&, GameObject&) {
             rack.transform().setLocalPosition({0, 0, 20});
         },
         {2, 0, 20},
         {0.5f, 0.5f, 0.5f}},
        {"the parent scaled",
         [](GameObject& rack, GameObject&, GameObject&) {
             // The parent's scale doubles both the crate's local offset, 2 to 4, and its size. The
             // rack's own z of 10 is not affected.
             rack.transform().setLocalScale({2, 2, 2});
         },
         {4, 0, 10},
         {1, 1, 1}},
        {"moved to another parent",
         [](GameObject&, GameObject& crate, GameObject& other) {
             // Passing false keeps the local position, so (2, 0, 0) is now counted from the other
             // parent at x = -10, giving x = -8 and z = 0.
             crate.transform().setParent(&other.transform(), false);
         },
         {-8, 0, 0},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting per case keeps a moved or scaled rack from leaking into the next row. It also
        // discards the fixture's floor, so `floor` must not be used from here on.
        World::get().reset();
        GameObject* rack = createObject("Rack");
        rack->transform().setLocalPosition({0, 0, 10});
        GameObject* other = createObject("Other");
        other->transform().setLocalPosition({-10, 0, 0});
        GameObject* crate = box("Crate", {0, 0, 0}, {1, 1, 1});
        crate->transform().setParent(&rack->transform(), false);
        crate->transform().setLocalPosition({2, 0, 0});
        // This first sync builds the body from the unchanged inputs. Without it the second sync
        // would build from scratch and pass even if a single change went unnoticed.
        Physics::syncTransforms();
        c.change(*rack, *crate, *other);
        Physics::syncTransforms();
        const Bounds b = crate->getComponent<Collider>()->bounds();
        EXPECT_NEAR(glm::length(b.center - c.center), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(b.extents - c.extents), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsScene, AColliderCreatedAndPlacedInOneGoIsFoundWhereItWasPlaced) {
    // A frame runs first, so the collider joins a world that is already going.
    frames(1);
    GameObject* go = createObject("Late");
    go->addComponent<SphereCollider>();
    go->transform().setPosition({30, 1, 0});  // placed after its collider was added
    RaycastHit hit;
    // No sync or frame comes between placing and querying. At x = 30 the ray is past the floor's
    // edge, so the sphere is all it can hit.
    ASSERT_TRUE(Physics::raycast({30, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider->gameObject(), go);
}

TEST_F(PhysicsScene, DisabledAndInactiveCollidersDoNotExistForQueries) {
    GameObject* crate = box("Crate", {0, 0.5f, 5}, {1, 1, 1});
    auto* col = crate->getComponent<Collider>();
    RaycastHit hit;
    col->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 20));
    // While disabled the collider reports empty bounds, not the last ones it had.
    EXPECT_EQ(col->bounds().extents, Vec3(0));
    col->setEnabled(true);
    EXPECT_TRUE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 20));
    crate->setActive(false);
    EXPECT_FALSE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 20));
    crate->setActive(true);
    EXPECT_TRUE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 20));
    destroy(crate);
    // The check waits one frame after `destroy`, so it says nothing about what a query in the same
    // frame would see. `crate` and `col` must not be used after this.
    frames(1);
    EXPECT_FALSE(Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 20));
}

TEST_F(PhysicsScene, RaycastAllSeesEveryColliderAndSkipsTriggers) {
    std::vector<GameObject*> posts;
    // The posts stand at z = 3, 5, 7 and 9 and reach from y = 0 to 2, so a ray at y = 1 crosses
    // them all.
    for (int i = 0; i < 4; ++i) posts.push_back(box("Post" + std::to_string(i), {0, 1, 3.0f + 2 * i}, {0.5f, 2, 0.5f}));
    // The zone spans z = 18 to 22, well within the ray's 50 m, so its absence from the hits is due
    // to the trigger flag and not to the range.
    GameObject* zone = box("Zone", {0, 1, 20}, {4, 4, 4});
    zone->getComponent<Collider>()->isTrigger = true;
    Physics::syncTransforms();
    std::vector<RaycastHit> hits = Physics::raycastAll({0, 1, 0}, {0, 0, 1}, 50);
    // The order of the hits is not relied on. An equal count, with one hit found for each post,
    // rules out duplicates and the zone.
    ASSERT_EQ(hits.size(), posts.size());
    for (GameObject* p : posts)
        EXPECT_EQ(std::count_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.transform == &p->transform(); }), 1);
}

TEST_F(PhysicsScene, SphereCastAndOverlap) {
    GameObject* wall = box("Wall", {0, 1, 10}, {4, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, &hit, 50));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);  // face at 9.5, minus the radius
    // From z = 9 a radius of 0.6 reaches 9.6, just past the wall's face at 9.5, and its lowest
    // point at y = 0.4 stays clear of the floor.
    std::vector<Collider*> near = Physics::overlapSphere({0, 1, 9}, 0.6f);
    EXPECT_NE(std::find(near.begin(), near.end(), wall->getComponent<Collider>()), near.end());
}

TEST_F(PhysicsScene, TriggersEnterOncePerEntryOnBothSides) {
    GameObject* zone = box("Zone", {0, 1, 5}, {2, 2, 2});
    zone->getComponent<Collider>()->isTrigger = true;
    auto* zoneEar = zone->addComponent<TriggerListener>();
    GameObject* player = createObject("Player");
    player->transform().setPosition({0, 0.02f, 0});
    auto* cc = player->addComponent<CharacterController>();
    auto* playerEar = player->addComponent<TriggerListener>();
    // One frame with the player still outside the zone, which spans z = 4 to 6, so that the entry
    // comes from walking in.
    frames(1);
    // Walk through the zone and out the other side, then back in.
    for (int i = 0; i < 60; ++i) {
        cc->move({0, -0.01f, 0.2f});
        // Entries are found by the frame's physics steps, not by `move`, so a frame follows each
        // move. At 0.2 m a move, the 2 m zone cannot be skipped over.
        frames(1);
    }
    // Comparing the whole list checks the name and, at the same time, that there was exactly one
    // entry.
    EXPECT_EQ(zoneEar->entered, std::vector<std::string>{"Player"});
    EXPECT_EQ(playerEar->entered, std::vector<std::string>{"Zone"});
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 0.2 m bring the player from about z = 12 back to about z = 6, the zone's
        // far face, where the capsule's radius already reaches inside.
        cc->move({0, -0.01f, -0.2f});
        frames(1);
    }
    EXPECT_EQ(zoneEar->entered.size(), 2u);
    // Standing still inside does not enter again.
    frames(20);
    EXPECT_EQ(zoneEar->entered.size(), 2u);
}

TEST_F(PhysicsScene, IgnoredPairsDoNotEnterTriggers) {
    GameObject* zone = box("Zone", {0, 1, 0}, {4, 4, 4});
    zone->getComponent<Collider>()->isTrigger = true;
    auto* ear = zone->addComponent<TriggerListener>();
    GameObject* ball = createObject("Ball");
    ball->transform().setPosition({0, 1, 0});
    auto* sphere = ball->addComponent<SphereCollider>();
    // Without gravity the ball hangs at the zone's centre for all five frames, a moving body that
    // would count as an entry if the pair were not ignored.
    ball->addComponent<Rigidbody>()->useGravity = false;
    // The pair is ignored before the first frame, since the ball starts inside the zone and the
    // first step could already report it.
    Physics::ignoreCollision(zone->getComponent<Collider>(), sphere);
    frames(5);
    EXPECT_TRUE(ear->entered.empty());
}

TEST_F(PhysicsScene, RigidbodyAddedAtRunTimeFallsAndLands) {
    GameObject* crate = box("Crate", {0, 5, 0}, {1, 1, 1});
    frames(5);
    EXPECT_NEAR(crate->transform().position().y, 5, 1e-4f);  // static until it has a body
    auto* rb = crate->addComponent<Rigidbody>();
    frames(10);
    EXPECT_LT(crate->transform().position().y, 5);
    // Ten frames are 0.2 s, in which Earth gravity gives about -2 m/s, so the limit leaves a wide
    // margin.
    EXPECT_LT(rb->velocity().y, -1);
    frames(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // Queries see it where it came to rest; the hit's transform is the body's object.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &crate->transform());
    // Destroying the rigid body leaves a static collider behind.
    destroy(rb);
    // A frame lets the removal take effect before the crate is lifted; `rb` is not to be used
    // again. A body still simulated would drop visibly during the 20 frames that follow.
    frames(1);
    crate->transform().setPosition({0, 3, 0});
    frames(20);
    EXPECT_NEAR(crate->transform().position().y, 3, 1e-4f);
}

TEST_F(PhysicsScene, RigidbodyVelocityForcesAndKinematic) {
    GameObject* ball = createObject("Ball");
    ball->transform().setPosition({0, 10, 0});
    ball->addComponent<SphereCollider>();
    auto* rb = ball->addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    // No frame runs after the mass is set, so the impulse must already see it: 4 / 2 = 2 m/s.
    rb->addForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
    // A velocity change leaves mass out: 2 + 1 = 3, where an impulse would have given 2.5.
    rb->addForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    frames(50);  // one second
    EXPECT_NEAR(ball->transform().position().x, 3, 0.05f);
    rb->isKinematic = true;
    // The switch to kinematic gets one frame to take hold, and the reference position is read
    // after it, so movement during that frame is not counted.
    frames(1);
    Vec3 held = ball->transform().position();
    frames(10);
    EXPECT_NEAR(math::distance(ball->transform().position(), held), 0, 1e-4f);
}

TEST_F(PhysicsScene, RigidbodyWithoutColliderStillFalls) {
    GameObject* drop = createObject("Drop");
    drop->transform().setPosition({0, 10, 0});
    auto* rb = drop->addComponent<Rigidbody>();
    rb->setVelocity({1, 0, 0});
    frames(50);
    EXPECT_LT(drop->transform().position().y, 6);
    EXPECT_NEAR(drop->transform().position().x, 1, 0.05f);
    // A collider added later takes the motion over, velocity and all.
    drop->addComponent<SphereCollider>();
    // The velocity is read right after the collider is added, with no frame between. Had the body
    // restarted from rest it would be 0, not the speed gained in a second of falling.
    Vec3 v = rb->velocity();
    EXPECT_LT(v.y, -5);
}

TEST_F(PhysicsScene, CharacterControllerWalksAndIsGrounded) {
    GameObject* player = createObject("Player");
    player->transform().setPosition({0, 1, 0});
    auto* cc = player->addComponent<CharacterController>();
    // Its own hit boxes never block it.
    GameObject* hitbox = createObject("Head");
    hitbox->transform().setParent(&player->transform(), false);
    hitbox->transform().setLocalPosition({0, 1.8f, 0.4f});
    // This sphere overlaps the controller's own capsule, so it would hinder the moves below if
    // child colliders were not left out.
    hitbox->addComponent<SphereCollider>()->radius = 0.3f;
    // Moves act at once, without frames. They ask for 3 m down in total, but the floor stops the
    // player after 1 m, with its origin, the feet, at y = 0.
    for (int i = 0; i < 30; ++i) cc->move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform().position().y, 0, 0.05f);
    World::get().frame(0.02f);
    Vec3 before = player->transform().position();
    for (int i = 0; i < 10; ++i) cc->move({0.1f, -0.01f, 0});
    EXPECT_NEAR(player->transform().position().x - before.x, 1.0f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
    // A wall ahead stops it; others' rays hit the controller's capsule.
    box("Wall", {3, 1, 0}, {1, 4, 10});
    for (int i = 0; i < 30; ++i) cc->move({0.1f, -0.01f, 0});
    // The wall's face is at x = 2.5 and the capsule's radius is 0.5, so it stops at 2.0, although
    // the moves ask for 3 m from x = 1.
    EXPECT_NEAR(player->transform().position().x, 2.0f, 0.05f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-5, 1, 0}, {1, 0, 0}, &hit));
    EXPECT_EQ(hit.collider, cc);
    // Switched off, it does not move.
    cc->setEnabled(false);
    Vec3 at = player->transform().position();
    EXPECT_EQ(cc->move({-1, 0, 0}), CollisionNone);
    EXPECT_EQ(player->transform().position(), at);
}

TEST_F(PhysicsScene, MeshCollidersByNameAndByTriangles) {
    GameObject* ground = createObject("Ground");
    ground->transform().setPosition({100, 2, 0});
    ground->addComponent<MeshCollider>()->mesh = "plane";
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({100, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);

    GameObject* custom = createObject("Custom");
    auto* mc = custom->addComponent<MeshCollider>();
    // The second index triple names vertex 7 where there are three vertices, so it is the bad one
    // that the log line counts. The first faces up and covers the point (202, 2) hit below.
    mc->setTriangles({{200, 0, 0}, {210, 0, 0}, {200, 0, 10}}, {0, 2, 1, 0, 1, 7});
    // This reads the last line of the log, so nothing that logs may come between it and
    // `setTriangles`.
    EXPECT_NE(Debug::lines().back().find("1 triangle(s)"), std::string::npos);
    Physics::syncTransforms();
    EXPECT_TRUE(Physics::raycast({202, 5, 2}, {0, -1, 0}, &hit));

    GameObject* bad = createObject("Bad");
    bad->addComponent<MeshCollider>()->mesh = "no-such-mesh";
    Physics::syncTransforms();
    // Any line may match, because the report's place in the log is not fixed here.
    bool reported = std::any_of(Debug::lines().begin(), Debug::lines().end(), [](const std::string& l) {
        return l.find("unknown mesh \"no-such-mesh\"") != std::string::npos;
    });
    EXPECT_TRUE(reported);
}

TEST_F(PhysicsScene, TypesAreRegisteredWithTheirDefaults) {
    const TypeInfo* cc = Registry::get().find("CharacterController");
    ASSERT_NE(cc, nullptr);
    GameObject* go = createObject("Probe");
    // Here the component is added through its type description, as code that knows just the name
    // would do, and its values are read back by field name.
    Component* c = go->addComponent(*cc);
    EXPECT_EQ(cc->field("center")->get(*c).asVec3(), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(cc->field("stepOffset")->get(*c).asFloat(), 0.3f);
    EXPECT_FLOAT_EQ(cc->field("slopeLimit")->get(*c).asFloat(), 45.0f);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody"})
        EXPECT_NE(Registry::get().find(name), nullptr) << name;
    EXPECT_FLOAT_EQ(Registry::get().find("Rigidbody")->field("angularDrag")->get(*go->addComponent<Rigidbody>()).asFloat(),
                    0.05f);
}

}  // namespace
}  // namespace o17
