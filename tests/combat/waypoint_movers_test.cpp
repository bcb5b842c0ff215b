// SPDX-License-Identifier: MIT
// The small movers: the waypoint route (arrival radius, closed route, turn and pace), the wheel's
// per-frame spin, the point marker and the held animation speed.
#include "combat/animation_speed_hold.h"
#include "combat/point_marker.h"
#include "combat/waypoint_route.h"
#include "combat/wheel_mover.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

class WaypointMoversTest : public test::CombatTest {
protected:
    /// A mover at the origin on a route of waypoints at the given places.
    static waypointsnew& route(const std::vector<Vec3>& places, float speed = 0.0f) {
        auto* mover = createObject("Mover")->addComponent<waypointsnew>();
        for (size_t i = 0; i < places.size(); ++i) {
            GameObject* waypoint = createObject("Waypoint" + std::to_string(i));
            waypoint->transform().setPosition(places[i]);
            mover->waypoints.push_back(waypoint);
        }
        mover->speed = speed;
        return *mover;
    }
};

TEST_F(WaypointMoversTest, TheNextWaypointComesOnlyWhenStrictlyWithinTheRadius) {
    struct Case {
        float distance;
        int current;
    };
    for (const Case& c : {Case{0.99f, 1}, Case{1.0f, 0}, Case{1.5f, 0}}) {
        SCOPED_TRACE(c.distance);
        World::get().reset();
        waypointsnew& mover = route({{c.distance, 0, 0}, {0, 0, 20}});
        frames(1);
        EXPECT_EQ(mover.current, c.current);
    }
}

TEST_F(WaypointMoversTest, TheRouteIsClosedAndTheMoverPacesAndPitchesTowardItsWaypoint) {
    waypointsnew& mover = route({{0, 0, 0.5f}, {0, 0, 5}, {0, 0.5f, 0}});
    mover.current = 2;
    frames(1);
    EXPECT_EQ(mover.current, 0);  // arriving at the last waypoint heads for the first

    World::get().reset();
    waypointsnew& walker = route({{0, 10, 10}}, 6.0f);
    frames(30);
    Vec3 at = walker.transform().position();
    EXPECT_NEAR(math::length(at), 3.0f, 1e-3f);  // 6 m/s for half a second, straight at it
    EXPECT_NEAR(at.y, at.z, 1e-3f);
    EXPECT_GT(walker.transform().forward().y, 0.6f);  // turned to look up the slope
}

TEST_F(WaypointMoversTest, AWheelTurnsByItsAnglePerFrameAboutEachChosenAxisInTurn) {
    auto* wheel = createObject("Wheel")->addComponent<WheelMover>();
    wheel->X = true;
    wheel->Z = true;
    wheel->direction = -1.0f;
    Quat expected = math::identity();
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        expected = expected * math::euler(-10, 0, 0) * math::euler(0, 0, -10);
        EXPECT_LT(math::angle(wheel->transform().localRotation, expected), 0.01f) << "frame " << frame;
    }
}

TEST_F(WaypointMoversTest, TheMarkerIsClearedAtStartAndTheAnimationSpeedIsHeld) {
    GameObject* go = createObject("Marked");
    auto* marker = go->addComponent<Ponit>();
    marker->Assigned = true;
    auto* controller = go->addComponent<Animator>();
    auto* pace = go->addComponent<animspeed>();
    frames(1);
    EXPECT_FALSE(marker->Assigned);
    EXPECT_EQ(pace->anim.get(), controller);
    EXPECT_FLOAT_EQ(controller->speed, 0.6f);
    controller->speed = 2.0f;
    frames(1);
    EXPECT_FLOAT_EQ(controller->speed, 0.6f);
}

}  // namespace
}  // namespace o17
