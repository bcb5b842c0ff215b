// SPDX-License-Identifier: MIT
// The minimap: where markers show around the player (turned with his heading), which are left off,
// a marker removed for good, and the markers' list that they join and leave.
#include "platform/minimap.h"
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

class MinimapTest : public FpsTest {
protected:
    static MinimapMarker* marker(const Vec3& at) {
        GameObject* go = createObject("Marked");
        go->transform().setPosition(at);
        return go->addComponent<MinimapMarker>();
    }
    /// A 180 px map of 60 m round `centre` in the top right corner of 1280x720, 16 px in.
    static Minimap* topRightMap(GameObject* centre) {
        Screen::setSize(1280, 720);
        auto* map = createObject("Map")->addComponent<Minimap>();
        map->playerObj = centre;
        map->radius = 60;
        map->size = 180;
        map->margin = 16;
        map->corner = 1;
        return map;
    }
};

TEST_F(MinimapTest, MarkersShowAroundThePlayerTurnedWithHisHeading) {
    GameObject* centre = createObject("Centre");
    Minimap* map = topRightMap(centre);
    // The map's square: x 1084..1264, y 16..196; its middle (1174, 106).
    Vec2 at;
    ASSERT_TRUE(map->mapPoint({0, 0, 30}, at));
    EXPECT_NEAR(at.x, 1174, 1e-3);
    EXPECT_NEAR(at.y, 61, 1e-3);
    ASSERT_TRUE(map->mapPoint({-60, 5, 0}, at));
    EXPECT_NEAR(at.x, 1084, 1e-3);
    EXPECT_FALSE(map->mapPoint({0, 0, 61}, at));

    // Facing +X, what lies along +X is straight up the map.
    centre->transform().setEulerAngles({0, 90, 0});
    ASSERT_TRUE(map->mapPoint({30, 0, 0}, at));
    EXPECT_NEAR(at.x, 1174, 1e-2);
    EXPECT_NEAR(at.y, 61, 1e-2);
    map->rotateWithPlayer = false;
    ASSERT_TRUE(map->mapPoint({30, 0, 0}, at));
    EXPECT_NEAR(at.x, 1219, 1e-2);

    map->corner = 2;
    ASSERT_TRUE(map->mapPoint({0, 0, 0}, at));
    EXPECT_NEAR(at.x, 106, 1e-3);
    EXPECT_NEAR(at.y, 720 - 106, 1e-3);
}

TEST_F(MinimapTest, APlaceFartherThanTheMapReachesStaysOnItsRimInItsBearing) {
    GameObject* centre = createObject("Centre");
    Minimap* map = topRightMap(centre);
    // The square x 1084..1264, y 16..196, middle (1174, 106); the rim stands half a 16 px icon inside it.
    struct Case {
        Vec3 place;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0, 0, 30}, {1174, 61}},          // on the map: where it is
        {{0, 0, 600}, {1174, 24}},         // far ahead: on the top rim
        {{-600, 0, 0}, {1092, 106}},       // far to the left: on the left rim
        {{300, 0, -300}, {1256, 188}},     // far behind to the right: in the corner
    };
    for (const Case& c : cases) {
        Vec2 at;
        ASSERT_TRUE(map->rimPoint(c.place, at));
        EXPECT_NEAR(at.x, c.expected.x, 1e-2) << c.place.x << " " << c.place.z;
        EXPECT_NEAR(at.y, c.expected.y, 1e-2) << c.place.x << " " << c.place.z;
    }
    map->playerObj = nullptr;
    Vec2 at;
    EXPECT_FALSE(map->rimPoint({0, 0, 30}, at));  // no player, no centre
}

TEST_F(MinimapTest, TheSquareScalesWithTheScreenAndGivesUpItsTopToTheBandLeftFree) {
    auto* map = createObject("Map")->addComponent<Minimap>();
    map->size = 180;
    map->margin = 110;
    map->clearTop = 104;
    struct Case {
        int width, height, corner;
        float x, y, side;
    } cases[] = {
        {1280, 720, 0, 110, 110, 180},  // the reference screen: below the band already
        {640, 360, 0, 55, 104, 41},     // half its size: the bottom edge stays where it scales to
        {640, 360, 1, 544, 104, 41},    // top right: the right edge too
        {640, 360, 2, 55, 360 - 145, 90},  // a bottom corner knows no band
    };
    for (const Case& c : cases) {
        Screen::setSize(c.width, c.height);
        map->corner = c.corner;
        GuiRect r = map->area();
        EXPECT_NEAR(r.x, c.x, 1e-3) << c.corner << " at " << c.width;
        EXPECT_NEAR(r.y, c.y, 1e-3) << c.corner << " at " << c.width;
        EXPECT_NEAR(r.width, c.side, 1e-3) << c.corner << " at " << c.width;
        EXPECT_EQ(r.width, r.height);
    }
    Screen::setSize(1280, 720);
}

TEST_F(MinimapTest, TheGuiPassDrawsVisibleMarkersUntilOneIsRemoved) {
    GameObject* centre = createObject("Centre");
    centre->tag = "Player";
    createObject("Map")->addComponent<Minimap>();
    MinimapMarker* near = marker({10, 0, 10});
    marker({500, 0, 0});  // off the map
    frames(1);
    EXPECT_EQ(Gui::labels().size(), 1u);
    near->DestroyItem();
    frames(1);
    EXPECT_TRUE(Gui::labels().empty());
}

TEST_F(MinimapTest, MarkersJoinTheListWhenEnabledAndLeaveItWhenDisabledOrDestroyed) {
    using Markers = std::vector<MinimapMarker*>;
    MinimapMarker* a = marker({1, 0, 0});
    MinimapMarker* b = marker({2, 0, 0});
    EXPECT_EQ(MinimapMarker::enabledMarkers(), (Markers{a, b}));

    a->setEnabled(false);
    EXPECT_EQ(MinimapMarker::enabledMarkers(), (Markers{b}));
    a->setEnabled(true);
    EXPECT_EQ(MinimapMarker::enabledMarkers(), (Markers{b, a}));

    b->gameObject()->setActive(false);
    EXPECT_EQ(MinimapMarker::enabledMarkers(), (Markers{a}));
    b->gameObject()->setActive(true);
    EXPECT_EQ(MinimapMarker::enabledMarkers(), (Markers{a, b}));

    destroy(a->gameObject());
    frames(1);
    EXPECT_EQ(MinimapMarker::enabledMarkers(), (Markers{b}));
    b->DestroyItem();
    EXPECT_TRUE(MinimapMarker::enabledMarkers().empty());
}

TEST_F(MinimapTest, OnlyActiveEnabledMarkersAreDrawn) {
    GameObject* centre = createObject("Centre");
    centre->tag = "Player";
    createObject("Map")->addComponent<Minimap>();
    struct Case {
        const char* what;
        void (*change)(MinimapMarker&);
        size_t drawn;
    };
    const Case cases[] = {
        {"shown", [](MinimapMarker&) {}, 1},
        {"disabled", [](MinimapMarker& m) { m.setEnabled(false); }, 0},
        {"its object inactive", [](MinimapMarker& m) { m.gameObject()->setActive(false); }, 0},
        {"its parent inactive",
         [](MinimapMarker& m) {
             GameObject* parent = createObject("Parent");
             parent->setActive(false);
             m.gameObject()->transform().setParent(&parent->transform());
         },
         0},
        {"destroyed this frame", [](MinimapMarker& m) { destroy(m.gameObject()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MinimapMarker* m = marker({5, 0, 5});
        const ObjectRef marked = m->gameObject();
        c.change(*m);
        frames(1);
        EXPECT_EQ(Gui::labels().size(), c.drawn);
        if (GameObject* left = marked.get()) destroy(left);
        frames(1);
    }
}

}  // namespace
}  // namespace o17::test
