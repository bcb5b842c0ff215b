// SPDX-License-Identifier: MIT
// Fingers and the mouse on the screen: clicks reach a button's operation, drags reach the
// behaviours of the element under the pointer, touch controls hold their buttons and set the
// stick axes, and the free part of the screen turns the view.
#include "tests/window/window_test_support.h"

namespace o17::test {
namespace {

class PointerRouterTest : public WindowUiTest {
protected:
    PointerRouter& router() { return InputDevices::get().pointers(); }
    GameObject* control(const std::string& name, Vec2 position, const std::string& buttonName, bool joystick = false) {
        GameObject* go = ui(name, canvas_, {0, 0}, {0, 0}, position, {100, 100});
        auto* tc = go->addComponent<TouchControl>();
        tc->button = buttonName;
        tc->joystick = joystick;
        return go;
    }
    void SetUp() override {
        WindowUiTest::SetUp();
        canvas_ = canvas();
        counter_ = createObject("Counter")->addComponent<PointerProbe>();
    }
    GameObject* canvas_ = nullptr;
    PointerProbe* counter_ = nullptr;
};

TEST_F(PointerRouterTest, AClickIsDownAndUpOnTheSameButton) {
    button("Play", canvas_, {0, 0}, counter_);
    layout();
    router().pointerDown(0, {640, 360});
    EXPECT_EQ(counter_->clicks, 0);  // a click happens on release
    router().pointerUp(0, {650, 370});
    EXPECT_EQ(counter_->clicks, 1);

    router().pointerDown(0, {640, 360});
    router().pointerMove(0, {100, 100});
    router().pointerUp(0, {100, 100});  // slid off before letting go
    EXPECT_EQ(counter_->clicks, 1);

    router().pointerDown(0, {100, 100});
    router().pointerUp(0, {640, 360});  // came onto it from elsewhere
    EXPECT_EQ(counter_->clicks, 1);
}

TEST_F(PointerRouterTest, ADisabledOrHiddenButtonDoesNotClick) {
    GameObject* play = button("Play", canvas_, {0, 0}, counter_);
    play->getComponent<Button>()->interactable = false;
    layout();
    router().pointerDown(0, {640, 360});
    router().pointerUp(0, {640, 360});
    EXPECT_EQ(counter_->clicks, 0);

    play->getComponent<Button>()->interactable = true;
    router().pointerDown(0, {640, 360});
    play->setActive(false);  // its panel closed while the finger was down
    router().pointerUp(0, {640, 360});
    EXPECT_EQ(counter_->clicks, 0);
}

TEST_F(PointerRouterTest, APressOnALabelInsideAButtonClicksTheButton) {
    GameObject* play = button("Play", canvas_, {0, 0}, counter_);
    GameObject* icon = ui("Icon", play, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    icon->addComponent<Image>();  // takes the pointer, has no button of its own
    layout();
    router().pointerDown(0, {640, 360});
    router().pointerUp(0, {640, 360});
    EXPECT_EQ(counter_->clicks, 1);
}

TEST_F(PointerRouterTest, ADragReachesTheElementItStartedOnAndMovesIt) {
    GameObject* widget = ui("FireWidget", canvas_, {0, 0}, {0, 0}, {1100, 120}, {100, 100});
    widget->addComponent<Image>();
    auto* probe = widget->addComponent<PointerProbe>();
    layout();
    router().pointerDown(3, {1100, 120});
    router().pointerMove(3, {900, 300});
    router().pointerMove(3, {400, 500});  // far off its old place: still the same element's drag
    router().pointerUp(3, {400, 500});
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(probe->lastPosition, Vec2(400, 500));
    layout();
    EXPECT_FLOAT_EQ(UiLayout::get().find(widget)->screen.center().x, 400.0f);
    EXPECT_FLOAT_EQ(UiLayout::get().find(widget)->screen.center().y, 500.0f);
}

TEST_F(PointerRouterTest, ATouchControlHoldsItsButtonWhileTouched) {
    control("Fire", {1100, 120}, "Fire1");
    layout();
    router().pointerDown(1, {1100, 120});
    frame();
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    frame();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButtonDown("Fire1"));
    router().pointerUp(1, {1100, 120});
    frame();
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
    EXPECT_FALSE(Input::getButton("Fire1"));
}

TEST_F(PointerRouterTest, ATapShorterThanAFrameIsDownForOneFrame) {
    control("Jump", {1100, 120}, "Jump");
    layout();
    router().pointerDown(1, {1100, 120});
    router().pointerUp(1, {1100, 120});
    frame();
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    frame();
    EXPECT_FALSE(Input::getButton("Jump"));
    // A control held over a frame and then let go is not tapped again on release.
    router().pointerDown(1, {1100, 120});
    frame();
    frame();
    router().pointerUp(1, {1100, 120});
    frame();
    EXPECT_TRUE(Input::getButtonUp("Jump"));
    frame();
    EXPECT_FALSE(Input::getButtonDown("Jump"));
}

TEST_F(PointerRouterTest, TwoFingersHoldTwoControlsAtOnce) {
    control("Fire", {1100, 120}, "Fire1");
    control("Jump", {1000, 300}, "Jump");
    layout();
    router().pointerDown(1, {1100, 120});
    router().pointerDown(2, {1000, 300});
    frame();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getButton("Jump"));
    router().pointerUp(2, {1000, 300});
    frame();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButton("Jump"));
}

TEST_F(PointerRouterTest, TheStickSetsTheMovementAxesByTheFingersOffset) {
    GameObject* stick = control("Movement", {150, 150}, "", true);
    layout();
    router().pointerDown(1, {150, 150});
    router().pointerMove(1, {175, 150});  // a quarter of the way to the rim (radius 50), to the right
    frame();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::getAxis("Vertical"), 0.0f, 1e-4f);
    router().pointerMove(1, {150, 400});  // far beyond the rim, up: clamped to the rim
    frame();
    EXPECT_NEAR(Input::getAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(stick->getComponent<TouchControl>()->stick.y, 1.0f, 1e-4f);
    router().pointerUp(1, {150, 400});
    frame();
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(stick->getComponent<TouchControl>()->stick, Vec2(0, 0));
}

TEST_F(PointerRouterTest, DraggingTheFreeScreenLooksAndAPinchZooms) {
    control("Fire", {1100, 120}, "Fire1");
    layout();
    router().pointerDown(1, {600, 400});
    router().pointerMove(1, {620, 390});
    frame();
    EXPECT_NEAR(Input::getAxis("Mouse X"), 20 * 0.1f, 1e-4f);
    EXPECT_NEAR(Input::getAxis("Mouse Y"), -10 * 0.1f, 1e-4f);
    EXPECT_FALSE(Input::getButton("Fire1"));
    frame();
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);  // no movement, no look

    PlayerOptions::current().invertLook = true;
    router().pointerMove(1, {620, 400});
    frame();
    EXPECT_NEAR(Input::getAxis("Mouse Y"), -10 * 0.1f, 1e-4f);
    PlayerOptions::current().invertLook = false;

    router().pointerDown(2, {800, 400});
    router().pointerMove(2, {900, 400});  // fingers 100 px further apart
    frame();
    EXPECT_GT(Input::getAxis("Mouse Scroll Wheel"), 0.0f);
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);  // a pinch does not turn the view
}

TEST_F(PointerRouterTest, AControlWhosePanelClosesUnderTheFingerLetsGo) {
    GameObject* fire = control("Fire", {1100, 120}, "Fire1");
    layout();
    router().pointerDown(1, {1100, 120});
    frame();
    EXPECT_TRUE(Input::getButton("Fire1"));
    fire->setActive(false);
    frame();
    EXPECT_FALSE(Input::getButton("Fire1"));
}

TEST_F(PointerRouterTest, AHookThatDestroysItsObjectEndsThePointerCleanly) {
    GameObject* widget = ui("Widget", canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    widget->addComponent<Image>();
    widget->addComponent<PointerProbe>();
    layout();
    router().pointerDown(0, {640, 360});
    destroy(widget);
    router().pointerMove(0, {700, 360});
    router().pointerUp(0, {700, 360});
    frame();
    SUCCEED();
}

}  // namespace
}  // namespace o17::test
