// SPDX-License-Identifier: MIT
// The control layout pairs on hand-built screens: what one drag stores, when a stored place is
// applied (the flag compared exactly, damaged or off-screen places), the log of the game screen, the
// reset button, and the 22 names with their fields.
#include "controls/control_drag.h"
#include "controls/control_layout_reset.h"
#include "platform/ui.h"
#include "tests/flow/game_scene_fixture.h"

#include <string>

namespace o17 {
namespace {

class ControlLayout : public test::GameSceneTest {
protected:
    void SetUp() override {
        test::GameSceneTest::SetUp();
        Screen::setSize(1280, 720);
    }
    void TearDown() override {
        Screen::setSize(1280, 720);
        test::GameSceneTest::TearDown();
    }
    /// A control standing at `at` with the behaviour T on it (T positions its own object).
    template <class T>
    T* control(const std::string& name, Vec3 at) {
        GameObject* go = createObject(name);
        go->transform().setPosition(at);
        return go->addComponent<T>();
    }
    static Vec3 at(const ControlPlacement* p) { return p->gameObject()->transform().position(); }
    static int layoutKeysStored() {
        int n = 0;
        for (const ControlLayoutKeys& k : kControlLayouts)
            for (const char* key : {k.flag, k.x, k.y, k.z}) n += Store::hasKey(key) ? 1 : 0;
        return n;
    }
    static void storePlace(const ControlLayoutKeys& k, const std::string& flag, Vec3 p) {
        Store::setString(k.flag, flag);
        Store::setFloat(k.x, p.x);
        Store::setFloat(k.y, p.y);
        Store::setFloat(k.z, p.z);
    }
};

TEST_F(ControlLayout, OneDragStoresExactlyItsControlsFourKeys) {
    auto* fire = control<Fire_Drag>("Fire", {1130, 170, 0});
    auto* jump = control<Jump_Drag>("Jump", {1130, 340, 0});
    frames(1);
    EXPECT_EQ(layoutKeysStored(), 0);  // a fresh install: nothing until the first drag
    EXPECT_EQ(at(fire), Vec3(1130, 170, 0));

    PointerEvent e;
    e.position = {400.5f, 260.25f};
    fire->onDrag(e);
    EXPECT_EQ(layoutKeysStored(), 4);
    EXPECT_EQ(Store::getString("Customized1"), "true");
    EXPECT_FLOAT_EQ(Store::getFloat("FireX"), 400.5f);
    EXPECT_FLOAT_EQ(Store::getFloat("FireY"), 260.25f);
    EXPECT_FLOAT_EQ(Store::getFloat("FireZ"), 0.0f);
    EXPECT_EQ(fire->ButtonPosition, (std::vector<float>{400.5f, 260.25f, 0.0f}));
    frames(2);
    EXPECT_EQ(at(fire), Vec3(400.5f, 260.25f, 0));
    EXPECT_EQ(at(jump), Vec3(1130, 340, 0));
    EXPECT_EQ(jump->ButtonPosition, (std::vector<float>{0, 0, 0}));
}

TEST_F(ControlLayout, OnlyTheExactFlagTrueMovesTheControl) {
    struct Case {
        const char* flag;
        bool moved;
    };
    for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"1", false}, Case{"", false},
                          Case{"true ", false}}) {
        SetUp();
        storePlace(kControlLayouts[0], c.flag, {300, 200, 0});
        auto* fire = control<Fire_Drop>("Fire", {1130, 170, 0});
        frames(1);
        EXPECT_EQ(at(fire) == Vec3(300, 200, 0), c.moved) << '"' << c.flag << '"';
        EXPECT_EQ(logCount("true") > 0, c.moved) << '"' << c.flag << '"';
        TearDown();
    }
}

TEST_F(ControlLayout, DamagedOrOffScreenPlacesAreIgnoredOrBroughtBack) {
    // A coordinate stored as text (a damaged store) leaves the control where it is.
    Store::setString("Customized2", "true");
    Store::setString("ZoomX", "left");
    Store::setFloat("ZoomY", 100);
    auto* zoom = control<Zoom_Drop>("Zoom", {970, 110, 0});
    // A place from a larger screen is kept on this one.
    storePlace(kControlLayouts[5], "true", {2400, -50, 0});
    auto* jump = control<Jump_Drop>("Jump", {1130, 340, 0});
    // An absent coordinate reads 0 and is applied as 0.
    Store::setString("Customized8", "true");
    Store::setFloat("ReloadX", 500);
    auto* reload = control<Reload_Drop>("Reload", {840, 110, 0});
    frames(1);
    EXPECT_EQ(at(zoom), Vec3(970, 110, 0));
    EXPECT_EQ(at(jump), Vec3(1280, 0, 0));
    EXPECT_EQ(at(reload), Vec3(500, 0, 0));
    Screen::setSize(800, 600);
    frames(1);
    EXPECT_EQ(at(reload), Vec3(500, 0, 0));
    EXPECT_EQ(at(jump), Vec3(800, 0, 0));
}

TEST_F(ControlLayout, TheGameScreenLogsTheFlagOncePerFrameForEachCustomisedControl) {
    storePlace(kControlLayouts[0], "true", {300, 200, 0});
    storePlace(kControlLayouts[10], "true", {500, 200, 0});
    control<Fire_Drop>("Fire", {1130, 170, 0});
    control<Gernade_Drop>("Gernade", {850, 240, 0});
    control<Run_Drop>("Run", {170, 370, 0});
    frames(1);
    Debug::clear();
    frames(3);
    EXPECT_EQ(logCount("true"), 6);
}

TEST_F(ControlLayout, AClearedStoreStopsThePlacingAndLeavesTheControlsWhereTheyAre) {
    storePlace(kControlLayouts[0], "true", {300, 200, 0});
    auto* fire = control<Fire_Drop>("Fire", {1130, 170, 0});
    frames(1);
    Store::deleteAll();
    frames(2);
    EXPECT_EQ(at(fire), Vec3(300, 200, 0));
    EXPECT_EQ(fire->ButtonPosition, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(logCount("true"), 2);  // its start and its first frame
}

TEST_F(ControlLayout, ResetLayoutForgetsOnlyTheLayoutAndPutsTheControlsBackAtOnce) {
    Store::setInt("score", 450);
    Store::setString("opt.key.Jump", "Space");
    storePlace(kControlLayouts[0], "true", {300, 200, 0});
    storePlace(kControlLayouts[6], "true", {640, 400, 0});
    auto* fire = control<Fire_Drop>("Fire", {1130, 170, 0});
    auto* stick = control<Movement_Drag>("Movement", {170, 170, 0});
    auto* reset = createObject("ResetLayout")->addComponent<ControlLayoutReset>();
    frames(1);
    ASSERT_EQ(at(stick), Vec3(640, 400, 0));
    reset->ResetLayout();
    EXPECT_EQ(layoutKeysStored(), 0);
    EXPECT_EQ(Store::getInt("score"), 450);
    EXPECT_EQ(Store::getString("opt.key.Jump"), "Space");
    EXPECT_EQ(at(fire), Vec3(1130, 170, 0));
    EXPECT_EQ(at(stick), Vec3(170, 170, 0));
    frames(2);
    EXPECT_EQ(at(fire), Vec3(1130, 170, 0));
}

TEST_F(ControlLayout, TheControlFieldMayNameAnotherObject) {
    // The place is read from the control field's object and stored from it, while the pointer moves
    // the dragged object: a handle that is not the control stores the control's place.
    GameObject* shown = createObject("FireOnScreen");
    shown->transform().setPosition({1130, 170, 0});
    auto* handle = control<Fire_Drag>("FireHandle", {1130, 170, 0});
    handle->control = shown;
    frames(1);
    PointerEvent e;
    e.position = {200, 300};
    handle->onDrag(e);
    EXPECT_EQ(at(handle), Vec3(200, 300, 0));
    EXPECT_FLOAT_EQ(Store::getFloat("FireX"), 1130.0f);
}

TEST_F(ControlLayout, All22NamesExistWithTheirControlFieldFirst) {
    for (const ControlLayoutKeys& k : kControlLayouts)
        for (const char* suffix : {"_Drag", "_Drop"}) {
            const std::string name = std::string(k.control) + suffix;
            const TypeInfo* type = Registry::get().find(name);
            ASSERT_NE(type, nullptr) << name;
            ASSERT_EQ(type->fields.size(), 2u) << name;
            EXPECT_EQ(type->fields[0].name, k.control);
            EXPECT_EQ(type->fields[0].typeName, "GameObject");
            EXPECT_EQ(type->fields[1].name, "ButtonPosition");
            EXPECT_TRUE(type->isA(*Registry::get().find("ControlPlacement")));
        }
}

}  // namespace
}  // namespace o17
