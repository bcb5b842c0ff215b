// SPDX-License-Identifier: MIT
// Collide-and-slide of the capsule mover against simple level pieces.
#include "engine/physics/character_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace o17 {
namespace {

class MoverWorld : public ::testing::Test {
protected:
    void SetUp() override { floor = box({20, 0.5f, 20}, {0, -0.5f, 0}); }  // top at y = 0

    BodyId box(const Vec3& half, const Vec3& at, const Quat& rot = Quat(1, 0, 0, 0)) {
        BodyDesc d;
        d.shape = ShapeDesc::box(half);
        d.position = at;
        d.rotation = rot;
        return world->add(d);
    }
    /// A ramp rising towards +X at `degrees`, its top surface passing through (x0, 0, 0).
    void ramp(float degrees, float x0) {
        Quat tilt = math::angleAxis(degrees, {0, 0, 1});
        Vec3 up = tilt * Vec3(0, 1, 0);
        Vec3 along = tilt * Vec3(1, 0, 0);
        box({6, 0.5f, 3}, Vec3(x0, 0, 0) + along * 6.0f - up * 0.5f, tilt);
    }
    /// Moves `steps` times by `perStep` plus a little gravity, as a game would each frame.
    MoveResult walk(CharacterMover& m, Vec3& center, const Vec3& perStep, int steps) {
        MoveResult r{center};
        for (int i = 0; i < steps; ++i) {
            r = m.move(center, perStep + Vec3(0, -0.02f, 0));
            center = r.center;
        }
        return r;
    }
    CharacterMover mover(const Vec3& center, MoverShape shape = {}) {
        BodyDesc d;
        d.shape = ShapeDesc::capsule(shape.radius, shape.height);
        d.position = center;
        d.motion = Motion::Kinematic;
        self = world->add(d);
        return CharacterMover(*world, self, shape);
    }
    float feet(const Vec3& center) const { return center.y - 1.0f; }

    /// A new level with only the floor.
    void reset() {
        world = std::make_unique<PhysicsWorld>();
        SetUp();
    }

    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    BodyId floor, self;
};

TEST_F(MoverWorld, FallsOntoTheFloorAndIsGrounded) {
    Vec3 c{0, 3, 0};
    CharacterMover m = mover(c);
    MoveResult r = m.move(c, {0, -0.5f, 0});
    EXPECT_FALSE(r.flags & CollisionBelow);
    EXPECT_NEAR(r.center.y, 2.5f, 1e-3f);
    for (int i = 0; i < 10; ++i) r = m.move(r.center, {0, -0.5f, 0});
    EXPECT_TRUE(r.flags & CollisionBelow);
    EXPECT_NEAR(feet(r.center), 0.0f, 0.05f);
    EXPECT_GE(feet(r.center), 0.0f);
    // Standing still on the ground still reads as grounded.
    r = m.move(r.center, {0, 0, 0});
    EXPECT_TRUE(r.flags & CollisionBelow);
}

TEST_F(MoverWorld, SlidesAlongAWall) {
    box({0.5f, 2, 10}, {3, 2, 0});  // wall face at x = 2.5
    Vec3 c{0, 1.02f, 0};
    CharacterMover m = mover(c);
    MoveResult r = walk(m, c, Vec3(0.1f, 0, 0.1f), 50);  // diagonal into the wall
    EXPECT_TRUE(r.flags & CollisionSides);
    EXPECT_NEAR(c.x, 2.0f, 0.05f);  // pressed against it, never through
    EXPECT_LE(c.x, 2.0f + 1e-3f);
    EXPECT_GT(c.z, 4.0f);           // and kept moving along it
    EXPECT_TRUE(r.flags & CollisionBelow);
}

TEST_F(MoverWorld, ClimbsAStepNoHigherThanTheStepOffset) {
    box({2, 0.125f, 3}, {4, 0.125f, 0});  // 0.25 m step from x = 2
    Vec3 c{0, 1.02f, 0};
    CharacterMover m = mover(c);
    MoveResult r = walk(m, c, Vec3(0.1f, 0, 0), 30);
    EXPECT_GT(c.x, 2.5f);
    EXPECT_NEAR(feet(c), 0.25f, 0.05f);
    EXPECT_TRUE(r.flags & CollisionBelow);
}

TEST_F(MoverWorld, DoesNotClimbAHighLedge) {
    box({2, 0.3f, 3}, {4, 0.3f, 0});  // 0.6 m ledge, twice the step offset
    Vec3 c{0, 1.02f, 0};
    CharacterMover m = mover(c);
    MoveResult r = walk(m, c, Vec3(0.1f, 0, 0), 40);
    EXPECT_LT(c.x, 2.0f);
    EXPECT_NEAR(feet(c), 0.0f, 0.05f);
    EXPECT_TRUE(r.flags & CollisionSides);
}

TEST_F(MoverWorld, SlopesUpToTheLimitAreWalkedAndSteeperOnesAreNot) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case k : {Case{20, true}, Case{40, true}, Case{60, false}, Case{75, false}}) {
        reset();
        ramp(k.degrees, 2);
        Vec3 c{0, 1.02f, 0};
        CharacterMover m = mover(c);
        walk(m, c, Vec3(0.08f, 0, 0), 60);
        if (k.climbs) {
            EXPECT_GT(feet(c), 1.0f) << k.degrees << " degrees";
        } else {
            EXPECT_LT(feet(c), 0.5f) << k.degrees << " degrees";
            EXPECT_LT(c.x, 3.0f) << k.degrees << " degrees";
        }
    }
}

TEST_F(MoverWorld, HeadHitsTheCeiling) {
    box({5, 0.5f, 5}, {0, 3.0f, 0});  // ceiling underside at y = 2.5
    Vec3 c{0, 1.02f, 0};
    CharacterMover m = mover(c);
    MoveResult r = m.move(c, {0, 1.0f, 0});
    EXPECT_TRUE(r.flags & CollisionAbove);
    EXPECT_LE(r.center.y + 1.0f, 2.5f);
    EXPECT_GT(r.center.y, 1.3f);
}

TEST_F(MoverWorld, PushedOutOfGeometryItStartsIn) {
    Vec3 c{0, 0.7f, 0};  // feet 0.3 m into the floor
    CharacterMover m = mover(c);
    MoveResult r = m.move(c, {0, -0.01f, 0});
    EXPECT_GE(feet(r.center), -0.01f);
}

TEST_F(MoverWorld, IgnoredCollidersDoNotBlock) {
    BodyId wall = box({0.5f, 2, 10}, {3, 2, 0});
    Vec3 c{0, 1.02f, 0};
    CharacterMover m = mover(c);
    world->ignore(self, wall, true);
    walk(m, c, Vec3(0.2f, 0, 0), 30);
    EXPECT_GT(c.x, 5.0f);
}

TEST_F(MoverWorld, ARepeatedMoveIsAnsweredFromMemoryOnlyWhileTheWorldStaysAsItWas) {
    // Each case changes the world between two identical moves (a step towards a wall that stops
    // it): the second move must see the change, exactly as a mover without a memory does.
    struct Case {
        const char* what;
        std::function<void(BodyId wall)> change;
    };
    const std::vector<Case> cases = {
        {"the wall was moved away", [&](BodyId wall) { world->setPose(wall, {4, 2, 0}, Quat(1, 0, 0, 0)); }},
        {"the wall got thinner", [&](BodyId wall) { world->setShape(wall, ShapeDesc::box({0.1f, 2, 10})); }},
        {"the wall became a trigger", [&](BodyId wall) { world->setTrigger(wall, true); }},
        {"the wall is ignored", [&](BodyId wall) { world->ignore(self, wall, true); }},
        {"the wall rolled away", [&](BodyId wall) {
             world->setMotion(wall, Motion::Dynamic, 1, false);
             world->setLinearVelocity(wall, {10, 0, 0});
             for (int i = 0; i < 10; ++i) world->step(0.02f);
         }},
        {"a crate was put in the way", [&](BodyId) { box({0.2f, 0.2f, 0.2f}, {0.75f, 0.2f, 0}); }},
        {"the floor was taken away", [&](BodyId) { world->remove(floor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        BodyId wall = box({0.5f, 2, 10}, {1.3f, 2, 0});  // face at x = 0.8
        const Vec3 start{0, 1.02f, 0}, step{0.5f, -0.02f, 0};
        CharacterMover m = mover(start);
        MoveMemo memo;
        const MoveResult first = m.move(start, step, &memo);
        EXPECT_LT(first.center.x, 0.31f);
        EXPECT_EQ(m.move(start, step, &memo).center, first.center);  // nothing changed: the same answer
        c.change(wall);
        const MoveResult again = m.move(start, step, &memo);
        const MoveResult fresh = m.move(start, step);
        EXPECT_EQ(again.center, fresh.center);
        EXPECT_EQ(again.flags, fresh.flags);
        EXPECT_NE(again.center, first.center);
    }
}

}  // namespace
}  // namespace o17
