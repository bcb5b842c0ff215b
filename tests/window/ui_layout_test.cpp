// SPDX-License-Identifier: MIT
// The UI layout: rects from anchors in the reference space, scaling to the screen, the two-way
// sync between an element and its object's position, and which element a pointer lands on.
#include "tests/window/window_test_support.h"

#include <array>
#include <functional>
#include <map>

namespace o17::test {
namespace {

// One row for UiLayout::place: the five values written into a RectTransform, the parent rect and
// scale passed beside it, and the rect they must give. Rects have their origin at the bottom left
// with y growing upward, so a positive y offset moves a box up the screen. `what` is printed when
// a row fails.
struct PlaceCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect parent;
    // Multiplies position and size but not the anchors, which are fractions of a parent rect
    // already given in screen pixels.
    float scale;
    UiRect want;
};

// Expected rects follow from three steps: size is the anchors' span of the parent plus the scaled
// size; the pivot point is the anchor point plus the scaled offset; the corner lies pivot times
// size back from it. In the half scale row the anchor is at (320, 180), the offset 100 * 0.5 moves
// the pivot to (370, 180), and a 100x50 box centred there starts at (320, 155). The negative size
// row shows that the stop at zero comes before the pivot step: x stays 640, where a width of -10
// would give 645.
TEST(UiLayoutPlace, AnchorsPivotPositionAndSizeGiveTheRect) {
    const UiRect screen{0, 0, 1280, 720};
    const PlaceCase cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, screen, 1, {540, 310, 200, 100}},
        {"moved right and up",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         screen,
         1,
         {640, 360, 200, 100}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, screen, 1, screen},
        {"stretched with a 20 px inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         screen,
         1,
         {20, 20, 1240, 680}},
        {"bottom-left corner, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {100, 60},
         screen,
         1,
         {10, 10, 100, 60}},
        {"top-right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 60},
         screen,
         1,
         {1170, 650, 100, 60}},
        {"half scale keeps the anchors, halves size and offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 0},
         {200, 100},
         {0, 0, 640, 360},
         0.5f,
         {320, 155, 100, 50}},
        {"inside a parent rect", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 20}, {100, 100, 400, 300}, 1, {100, 380, 50, 20}},
        {"a negative size stops at zero",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-10, 20},
         screen,
         1,
         {640, 350, 0, 20}},
    };
    for (const PlaceCase& c : cases) {
        // A bare RectTransform with no object or world is enough, because place works from its
        // arguments alone; these cases therefore need no fixture.
        RectTransform rt;
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setAnchoredPosition(c.position);
        rt.setSizeDelta(c.size);
        UiRect got = UiLayout::place(rt, c.parent, c.scale);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.what;
        EXPECT_FLOAT_EQ(got.w, c.want.w) << c.what;
        EXPECT_FLOAT_EQ(got.h, c.want.h) << c.what;
    }
}

// The expected scale is the smaller of width / 1280 and height / 720. At 2560x720 that is min(2,
// 1) = 1, so the extra width stays free and nothing of the reference area is cut off.
TEST(UiLayoutPlace, TheReferenceScreenFitsInsideEveryScreen) {
    EXPECT_FLOAT_EQ(UiLayout::referenceScale(1280, 720), 1.0f);
    EXPECT_FLOAT_EQ(UiLayout::referenceScale(640, 360), 0.5f);
    EXPECT_FLOAT_EQ(UiLayout::referenceScale(2560, 720), 1.0f);   // wide: the height decides
    EXPECT_FLOAT_EQ(UiLayout::referenceScale(1280, 1440), 1.0f);  // tall: the width decides
    EXPECT_GT(UiLayout::referenceScale(0, 0), 0.0f);              // a minimised window stays finite
}

class UiLayoutTest : public WindowUiTest {};

// The anchor (1, 0) is the bottom right corner, (1280, 0) here, and the offset (-150, 120) puts
// the object at (1130, 120). The canvas object stands at the middle of the screen.
TEST_F(UiLayoutTest, AnElementsObjectStandsAtItsPivotInScreenPixels) {
    GameObject* c = canvas();
    GameObject* fire = ui("Fire", c, {1, 0}, {1, 0}, {-150, 120}, {120, 120});
    fire->addComponent<Image>();
    layout();
    EXPECT_FLOAT_EQ(fire->transform().position().x, 1130.0f);
    EXPECT_FLOAT_EQ(fire->transform().position().y, 120.0f);
    EXPECT_FLOAT_EQ(c->transform().position().x, 640.0f);
}

// Covers both directions of the sync: a position set on the object has to end up in the element's
// anchored offset, and later layouts have to derive the position from that offset again.
TEST_F(UiLayoutTest, MovingTheObjectMovesTheElementAndTheMoveSurvivesAResize) {
    GameObject* c = canvas();
    GameObject* fire = ui("Fire", c, {1, 0}, {1, 0}, {-150, 120}, {120, 120});
    fire->addComponent<Image>();
    layout();
    fire->transform().setPosition({300, 200, 0});  // what a layout drag does
    layout();
    const UiElement* e = UiLayout::get().find(fire);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->screen.center().x, 300.0f);
    EXPECT_FLOAT_EQ(e->screen.center().y, 200.0f);
    EXPECT_FLOAT_EQ(fire->transform().position().x, 300.0f);  // not put back by the layout

    // The moved element keeps its place relative to its anchor (the bottom right corner).
    Screen::setSize(1280 * 2, 720 * 2);
    layout();
    // Looked up afresh, so the checks do not rest on a pointer obtained before the last layout
    // pass.
    e = UiLayout::get().find(fire);
    // At x 300 the element is 980 px left of its right-hand anchor. The doubled screen doubles
    // that distance: 2560 - 980 * 2 = 600.
    EXPECT_FLOAT_EQ(e->screen.center().x, 2560.0f - (1280.0f - 300.0f) * 2.0f);
    EXPECT_FLOAT_EQ(e->screen.center().y, 400.0f);
    EXPECT_FLOAT_EQ(fire->transform().position().x, e->screen.center().x);
}

// The panel's centre goes from (640, 360) to (200, 100), so the label must shift by (-440, -260)
// while its own offset stays 0. Were the shift also written into the label's offset, it would
// count twice on the next pass.
TEST_F(UiLayoutTest, ChildrenFollowAMovedParentAndKeepTheirOwnMoves) {
    GameObject* c = canvas();
    GameObject* panel = ui("Panel", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject* label = ui("Label", panel, {0, 0}, {0, 0}, {0, 0}, {50, 20});
    layout();
    Vec3 before = label->transform().position();
    panel->transform().setPosition({200, 100, 0});
    layout();
    layout();  // a second pass must not take the parent's move for the child's own
    Vec3 after = label->transform().position();
    EXPECT_FLOAT_EQ(after.x - before.x, 200.0f - 640.0f);
    EXPECT_FLOAT_EQ(after.y - before.y, 100.0f - 360.0f);
    EXPECT_FLOAT_EQ(label->getComponent<RectTransform>()->anchoredPosition.x, 0.0f);
}

TEST_F(UiLayoutTest, AnInactivePanelIsLaidOutButNotShownOrHit) {
    GameObject* c = canvas();
    GameObject* panel = ui("Panel", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->addComponent<Image>();
    panel->setActive(false);
    layout();
    EXPECT_EQ(UiLayout::get().find(panel), nullptr);
    EXPECT_EQ(UiLayout::get().hitTest({640, 360}), nullptr);
    EXPECT_FLOAT_EQ(panel->transform().position().x, 640.0f);  // already in place for when it opens
}

// Back fills the screen and Play covers x 540..740, y 310..410 with Caption over it. The point
// (640, 360) is inside all three, while (100, 100) is inside Back alone, so hiding Back leaves
// nothing to hit there.
TEST_F(UiLayoutTest, ThePointerLandsOnTheTopmostElementThatTakesPointers) {
    GameObject* c = canvas();
    GameObject* back = ui("Back", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back->addComponent<Image>();
    GameObject* play = ui("Play", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    play->addComponent<Button>();
    GameObject* caption = ui("Caption", play, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    caption->addComponent<Text>();  // a label over the button does not take the pointer
    layout();
    ASSERT_NE(UiLayout::get().hitTest({640, 360}), nullptr);
    EXPECT_EQ(UiLayout::get().hitTest({640, 360})->object, play);
    EXPECT_EQ(UiLayout::get().hitTest({100, 100})->object, back);
    back->setActive(false);
    layout();
    EXPECT_EQ(UiLayout::get().hitTest({100, 100}), nullptr);

    // A panel's invisible frame (sprite "none") lets the pointer through to the free screen.
    GameObject* frame = ui("Frame", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Frame is added after Play and covers it, so the last check also shows that a button stays
    // reachable beneath such a frame.
    frame->addComponent<Image>()->sprite = "none";
    layout();
    EXPECT_EQ(UiLayout::get().hitTest({100, 100}), nullptr);
    EXPECT_EQ(UiLayout::get().hitTest({640, 360})->object, play);
}

/// Where every element stands, by object name.
std::map<std::string, std::array<float, 4>> placesOfElements() {
    std::map<std::string, std::array<float, 4>> out;
    for (const UiElement& e : UiLayout::get().elements())
        out[e.object->name] = {e.screen.x, e.screen.y, e.screen.w, e.screen.h};
    return out;
}

// Each change is laid out twice: once on top of what the layout kept from earlier passes, and once
// from nothing after clear(). Both must give the same elements at the same places, so a change
// that the incremental pass overlooks shows up as a difference.
TEST_F(UiLayoutTest, AnUpdateAfterAChangeStandsWhereAFullLayoutPutsEverything) {
    // A canvas, a plain object holding a panel (no rect of its own), the panel's two labels, and a
    // 3D object beside the UI.
    struct Scene {
        GameObject *canvas, *holder, *panel, *title, *hint, *crate;
    };
    struct Case {
        const char* what;
        // Returns void because ASSERT_TRUE, used in one of the changes, leaves its function with a
        // plain return. A failure there ends that lambda, not the test.
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}},
        {"the panel's offset", [](Scene& s) { s.panel->getComponent<RectTransform>()->setAnchoredPosition({30, -20}); }},
        {"a label's size", [](Scene& s) { s.hint->getComponent<RectTransform>()->setSizeDelta({80, 10}); }},
        {"the panel's anchors", [](Scene& s) { s.panel->getComponent<RectTransform>()->setAnchorMax({1, 1}); }},
        {"the holder's scale", [](Scene& s) { s.holder->transform().setLocalScale({2, 2, 1}); }},
        {"the panel moved by code", [](Scene& s) { s.panel->transform().setPosition({100, 600, 0}); }},
        {"the panel's offset set through the reflection table (scene files, scenarios)",
         [](Scene& s) {
             auto* rt = s.panel->getComponent<RectTransform>();
             std::string error;
             ASSERT_TRUE(rt->type().field("anchoredPosition")->set(*rt, Value(Vec3(30, -20, 0)), error)) << error;
         }},
        {"the holder moved", [](Scene& s) { s.holder->transform().setLocalPosition({50, 40, 0}); }},
        {"the panel closed", [](Scene& s) { s.panel->setActive(false); }},
        {"the panel closed, laid out, its label moved and the panel reopened",
         [](Scene& s) {
             // The layout in between sees the panel closed, and the label then moves while hidden.
             // Reopening must pick up that move as well as the panel itself, not bring back the
             // label's former place.
             s.panel->setActive(false);
             layout();
             s.hint->getComponent<RectTransform>()->setAnchoredPosition({25, 15});
             s.panel->setActive(true);
         }},
        {"a label added", [](Scene& s) { ui("Extra", s.panel, {1, 1}, {1, 1}, {-5, -5}, {10, 10}); }},
        {"a label destroyed", [](Scene& s) { destroy(s.title); }},
        {"the screen resized", [](Scene&) { Screen::setSize(1920, 1080); }},
        {"the 3D object moved", [](Scene& s) { s.crate->transform().setLocalPosition({5, 0, 5}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases must not affect each other: the world is emptied, the layout forgets the old
        // objects, and the size is put back because one case changes it to 1920x1080.
        World::get().reset();
        UiLayout::get().clear();
        Screen::setSize(1280, 720);
        Scene s;
        s.canvas = canvas();
        s.holder = createObject("Holder");
        s.holder->transform().setParent(&s.canvas->transform(), false);
        s.panel = ui("Panel", s.holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
        s.title = ui("Title", s.panel, {0, 1}, {0, 1}, {10, -10}, {100, 20});
        s.hint = ui("Hint", s.panel, {0, 0}, {0, 0}, {10, 10}, {60, 20});
        s.crate = createObject("Crate");
        layout();
        // The second pass finds nothing changed, so the change below meets a layout that has
        // already settled.
        layout();
        c.change(s);
        layout();
        // A copy by value, taken before clear() and the next pass replace the list it was read
        // from.
        const auto incremental = placesOfElements();
        UiLayout::get().clear();
        layout();
        // Floats are compared exactly, with no tolerance, so both routes must arrive at identical
        // values. A missing or extra element fails too, as the maps' keys then differ.
        EXPECT_EQ(incremental, placesOfElements());
    }
}

TEST_F(UiLayoutTest, WhatTheLayoutListsNeverHoldsAnObjectFreedSinceItLaidOut) {
    GameObject* c = canvas();
    GameObject* play = ui("Play", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    play->addComponent<Button>();
    play->addComponent<CancelKey>();
    GameObject* hint = ui("Hint", c, {0, 0}, {0, 0}, {50, 50}, {60, 20});
    layout();
    // The canvas, Play and Hint.
    ASSERT_EQ(UiLayout::get().elements().size(), 3u);
    // Both fall due in the next frame's destructions, after that frame's layout: freed while listed.
    destroy(play, 0.01f);
    // Only the component goes here; the Hint object itself lives on, so it can still be passed to
    // find() below, which must no longer know it.
    destroy(hint->getComponent<RectTransform>(), 0.01f);
    // One step of 0.02 s passes both 0.01 s delays. The test calls no layout() afterwards, so the
    // queries below must cope with a list made before the objects were freed.
    World::get().frame(0.02f);
    EXPECT_EQ(UiLayout::get().hitTest({640, 360}), nullptr);
    EXPECT_FALSE(UiLayout::get().pressCancelKey());
    ASSERT_EQ(UiLayout::get().elements().size(), 1u);
    EXPECT_EQ(UiLayout::get().elements()[0].object, c);
    EXPECT_EQ(UiLayout::get().find(hint), nullptr);
}

TEST_F(UiLayoutTest, TouchControlsAreSizedByTheTouchScaleAboutTheirCentre) {
    GameObject* c = canvas();
    GameObject* jump = ui("Jump", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    jump->addComponent<TouchControl>();
    // Calls update directly to pass a touch scale of 1.5. Jump's 100 px become 150, spanning x
    // 565..715 instead of 590..690, so the point at x 710 is hit only because of the scale.
    UiLayout::get().update(1.0f, 1.5f);
    const UiElement* e = UiLayout::get().find(jump);
    EXPECT_FLOAT_EQ(e->screen.w, 150.0f);
    EXPECT_FLOAT_EQ(e->screen.center().x, 640.0f);
    EXPECT_NE(UiLayout::get().hitTest({640 + 70, 360}), nullptr);  // inside only when scaled up
}

}  // namespace
}  // namespace o17::test
