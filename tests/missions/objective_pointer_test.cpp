// SPDX-License-Identifier: MIT
// The objective pointer on a bare world: which side of the screen it points from for places around
// and above the camera, where the arrow stands on the edge, and which marker is the objective.
#include "missions/objective_marker.h"
#include "missions/objective_pointer.h"
#include "tests/world_test_support.h"

namespace o17::test {
namespace {

class ObjectivePointerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::setSize(1280, 720);
        GameObject* eye = createObject("Eye");  // at the origin, looking along +z
        auto* camera = eye->addComponent<Camera>();
        camera->isMain = true;
        camera->fieldOfView = 60;
        pointer = createObject("Pointer")->addComponent<ObjectivePointer>();
        pointer->playerObj = eye;
    }
    static ObjectiveMarker* markerAt(const Vec3& at) {
        GameObject* go = createObject("Objective");
        go->transform().setPosition(at);
        auto* marker = go->addComponent<ObjectiveMarker>();
        marker->height = 0;
        return marker;
    }
    ObjectivePointer* pointer = nullptr;
};

TEST_F(ObjectivePointerTest, ItPointsFromTheSideOfTheScreenTheObjectiveLiesOn) {
    struct Case {
        const char* where;
        Vec3 place;
        bool inView;
        const char* side;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 20}, true, ""},
        {"to the right", {20, 0, 0}, false, "right"},
        {"to the left", {-20, 0, 0}, false, "left"},
        {"behind, a little to the right", {5, 0, -20}, false, "right"},
        {"straight behind", {0, 0, -20}, false, "bottom"},
        {"high above, ahead", {0, 40, 5}, false, "top"},
        {"far below, ahead", {0, -40, 5}, false, "bottom"},
    };
    for (const Case& c : cases) {
        ObjectiveMarker* marker = markerAt(c.place);
        frames(1);
        EXPECT_TRUE(pointer->shown) << c.where;
        EXPECT_EQ(pointer->inView, c.inView) << c.where;
        EXPECT_EQ(pointer->side, c.side) << c.where;
        EXPECT_NEAR(pointer->distance, glm::length(c.place), 1e-3) << c.where;
        destroy(marker->gameObject());
        frames(1);
    }
}

TEST_F(ObjectivePointerTest, TheArrowStandsAtTheEdgeOnTheObjectivesBearing) {
    markerAt({20, 0, 0});
    frames(1);
    // Straight to the right: at the right edge, the margin and half the arrow in, at mid height.
    EXPECT_NEAR(pointer->pointerAt.x, 1280 - pointer->margin - pointer->pointerSize / 2, 1e-3);
    EXPECT_NEAR(pointer->pointerAt.y, 360, 1e-3);
    EXPECT_TRUE(pointer->captionShown);
}

TEST_F(ObjectivePointerTest, TheCurrentObjectiveIsTheMarkerEnabledLastThatIsShown) {
    frames(1);
    EXPECT_FALSE(pointer->shown);  // no objective
    ObjectiveMarker* tower = markerAt({0, 0, 20});
    ObjectiveMarker* gate = markerAt({20, 0, 0});
    GameObject* step = createObject("StepMessage");
    gate->shownWith = step;
    EXPECT_EQ(ObjectiveMarker::currentObjective(), gate);
    step->setActive(false);  // its step is not up: the tower is the objective
    EXPECT_EQ(ObjectiveMarker::currentObjective(), tower);
    tower->Reached();
    EXPECT_EQ(ObjectiveMarker::currentObjective(), nullptr);
    frames(1);
    EXPECT_FALSE(pointer->shown);
    step->setActive(true);
    EXPECT_EQ(ObjectiveMarker::currentObjective(), gate);
}

}  // namespace
}  // namespace o17::test
