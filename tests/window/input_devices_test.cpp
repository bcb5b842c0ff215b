// The devices behind the virtual input: several devices holding one button, the keyboard and
// mouse mapping (with the number keys left to the game's time-scale keys), rebinding, the
// controller and the menu focus.
#include "tests/window/window_test_support.h"

namespace o17::test {
namespace {

// Checks the path from devices to game input. A device, or the test itself, puts holds and axis
// amounts into an InputMixer, commit() passes the sum on to Input, and latch() begins the input
// frame in which Input shows it. A test must go through these steps in that order before it reads
// Input. The later tests cover stored key bindings, and menu focus, which bypasses the mixer.
class InputDevicesTest : public WindowUiTest {
protected:
    static void latch() { inputBeginFrame(); }
};

TEST_F(InputDevicesTest, AButtonHeldByTwoDevicesIsReleasedWhenTheLastLetsGo) {
    InputMixer mixer;
    mixer.hold("Fire1");
    mixer.hold("Fire1");
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    // Holds do not outlast a commit, so a device has to repeat its hold each frame. One hold is
    // enough to keep the button down without a second press.
    mixer.hold("Fire1");  // one device still holds it
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButtonDown("Fire1"));
    // A commit with no holds at all is what releases the button.
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
}

TEST_F(InputDevicesTest, MovementAxesAddUpWithinOneAndGoBackToZero) {
    InputMixer mixer;
    mixer.addAxis("Horizontal", 1.0f);
    // The sum of 1.7 is cut to 1, while the two mouse amounts below add up to a full 5.
    mixer.addAxis("Horizontal", 0.7f);
    mixer.addAxis("Mouse X", 3.0f);
    mixer.addAxis("Mouse X", 2.0f);
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 5.0f);  // look is not clamped
    // Nothing was added since the last commit, so the axes the mixer had set must return to 0
    // rather than keep their values.
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
}

TEST_F(InputDevicesTest, TheMixerLeavesAloneWhatItNeverSet) {
    InputMixer mixer;
    // Both values go straight to Input, past the mixer. A commit may only release or zero what the
    // mixer itself set before.
    Input::press("Alpha8");  // a scenario or another feeder
    Input::setAxis("Vertical", 0.5f);
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButton("Alpha8"));
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.5f);
}

TEST_F(InputDevicesTest, KeysDriveTheBoundButtonsAndAxesAndTheNumberKeysReachTheGame) {
    KeyboardMouse keys;
    InputMixer mixer;
    for (const char* k : {"W", "D", "Space", "7", "0"}) keys.keyDown(k);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_TRUE(Input::getKeyDown("Alpha7"));
    EXPECT_TRUE(Input::getKeyDown("Alpha0"));
    // Checks the default keys, not the current ones, so a player's own bindings have no effect on
    // it.
    for (const KeyBinding& b : KeyBindings::get().bindings())
        EXPECT_FALSE(KeyBindings::reserved(b.defaultKey)) << b.action << " takes a time-scale key";
}

TEST_F(InputDevicesTest, MouseButtonsAndMovementCountOnlyWhileTheMouseIsCaptured) {
    KeyboardMouse keys;
    InputMixer mixer;
    keys.keyDown("Mouse Left");
    keys.mouseMotion(10, 5);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_FALSE(Input::getButton("Fire1"));  // the uncaptured mouse is a finger
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);

    // The left button is still down from before the capture, so Fire1 needs no new press. The
    // earlier motion must have been dropped, not saved up: 10 * 0.1 gives 1, whereas both motions
    // together would give 2.
    keys.setCaptured(true);
    keys.mouseMotion(10, 5);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -0.5f);  // moving down looks down
}

TEST_F(InputDevicesTest, TheWheelScrollsAndChangesWeaponExceptWhileOrbiting) {
    KeyboardMouse keys;
    InputMixer mixer;
    // Each wheel step counts 0.1 on the axis, so two steps give 0.2.
    keys.wheel(2);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Scroll Wheel"), 0.2f);
    EXPECT_TRUE(Input::getButtonDown("WeaponChange"));

    // The key is looked up so that the test follows the binding. The result of -0.1 also shows
    // that the first two steps were used up by the earlier feed; left over, they would make it
    // +0.1.
    keys.keyDown(KeyBindings::get().find("CameraToggle")->key);
    keys.wheel(-1);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Scroll Wheel"), -0.1f);
    EXPECT_FALSE(Input::getButtonDown("WeaponChange"));
}

TEST_F(InputDevicesTest, RebindingSwapsTakenKeysRefusesReservedOnesAndIsStored) {
    KeyBindings& kb = KeyBindings::get();
    // The swap gives the grenade the key that Jump had, so no key serves two actions, and both
    // changes are stored.
    ASSERT_TRUE(kb.rebind("Jump", "G"));  // G was the grenade's
    EXPECT_EQ(kb.find("Jump")->key, "G");
    EXPECT_EQ(kb.find("Grenade")->key, "Space");
    EXPECT_EQ(Store::getString("opt.key.Jump"), "G");
    EXPECT_EQ(Store::getString("opt.key.Grenade"), "Space");
    for (const char* reserved : {"7", "8", "9", "0", "Escape", ""})
        EXPECT_FALSE(kb.rebind("Run", reserved)) << reserved;
    EXPECT_EQ(kb.find("Run")->key, "Left Shift");
    EXPECT_FALSE(kb.rebind("Fly", "F"));

    // Reading the bindings from the store again shows that the new key was really saved.
    KeyBindings::get().reload();
    EXPECT_EQ(kb.find("Jump")->key, "G");
    kb.resetToDefaults();
    EXPECT_EQ(kb.find("Jump")->key, "Space");
    // A reset removes the stored key instead of storing the default in its place.
    EXPECT_FALSE(Store::hasKey("opt.key.Jump"));
}

TEST_F(InputDevicesTest, AStoredBindingToAReservedKeyReadsAsTheDefault) {
    // Writing to the store directly gets past the refusal in rebind, so reload has to check the
    // key itself.
    Store::setString("opt.key.Reload", "8");
    KeyBindings::get().reload();
    EXPECT_EQ(KeyBindings::get().find("Reload")->key, "R");
}

TEST_F(InputDevicesTest, TheControllerMovesLooksFiresAndIgnoresSmallDrift) {
    Gamepad pad;
    InputMixer mixer;
    pad.setAxis(Gamepad::Axis::LeftX, 0.1f);  // drift inside the dead zone
    pad.setAxis(Gamepad::Axis::RightY, -0.15f);
    // The pair is the look speed at full stick and the last value the length of the step. Below, a
    // full push to the right gives 1 * 150 * 0.1 = 15.
    pad.feed(mixer, {150, 150}, 0.1f);
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 0.0f);

    pad.setAxis(Gamepad::Axis::LeftX, 0.0f);
    // The stick reads negative when pushed away while Vertical is positive for forward, so the
    // sign is turned round.
    pad.setAxis(Gamepad::Axis::LeftY, -1.0f);  // pushed away from the player
    pad.setAxis(Gamepad::Axis::RightY, 0.0f);
    pad.setAxis(Gamepad::Axis::RightX, 1.0f);
    pad.setAxis(Gamepad::Axis::TriggerRight, 0.9f);
    pad.buttonDown("A");
    pad.feed(mixer, {150, 150}, 0.1f);
    mixer.commit();
    latch();
    EXPECT_NEAR(Input::getAxis("Vertical"), 1.0f, 1e-5f);
    EXPECT_NEAR(Input::getAxis("Mouse X"), 15.0f, 1e-4f);
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_TRUE(Input::getButton("Jump"));
}

TEST_F(InputDevicesTest, WithTheCameraButtonHeldTheDpadZoomsInsteadOfPickingUpAndDropping) {
    Gamepad pad;
    InputMixer mixer;
    // One whole round with a step of 0.5 s. The zoom of 0.5 expected below is therefore 1 per
    // second of holding.
    auto feed = [&] {
        pad.feed(mixer, {150, 150}, 0.5f);
        mixer.commit();
        latch();
    };
    pad.buttonDown("DpadUp");
    feed();
    EXPECT_TRUE(Input::getButton("PickUp"));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Scroll Wheel"), 0.0f);
    // DpadUp stays down throughout, so a button already held changes its meaning at once: PickUp
    // is released and the zoom begins.
    pad.buttonDown("Back");
    feed();
    EXPECT_TRUE(Input::getButton("CameraToggle"));
    EXPECT_FALSE(Input::getButton("PickUp"));
    EXPECT_NEAR(Input::getAxis("Mouse Scroll Wheel"), 0.5f, 1e-5f);  // closer
    pad.buttonUp("DpadUp");
    pad.buttonDown("DpadDown");
    feed();
    EXPECT_FALSE(Input::getButton("Drop"));
    EXPECT_NEAR(Input::getAxis("Mouse Scroll Wheel"), -0.5f, 1e-5f);  // farther
}

TEST_F(InputDevicesTest, AStickFlickMovesTheMenuFocusOnceUntilTheStickComesBack) {
    Gamepad pad;
    pad.setAxis(Gamepad::Axis::LeftX, 0.9f);
    EXPECT_EQ(pad.takeNavigation().direction, Vec2(1, 0));
    // Pushing the stick further the same way is still the same flick, so no second move comes.
    pad.setAxis(Gamepad::Axis::LeftX, 1.0f);
    EXPECT_EQ(pad.takeNavigation().direction, Vec2(0, 0));
    // The stick is centred and pushed another way between two takeNavigation calls, so no call
    // sees it at rest, and the new direction must still be reported.
    pad.setAxis(Gamepad::Axis::LeftX, 0.0f);
    pad.setAxis(Gamepad::Axis::LeftY, 0.9f);  // towards the player: down the screen
    EXPECT_EQ(pad.takeNavigation().direction, Vec2(0, -1));
    pad.buttonDown("A");
    EXPECT_TRUE(pad.takeNavigation().submit);
}

TEST_F(InputDevicesTest, TheMenuFocusGoesToTheNearestButtonThatWayAndPressesIt) {
    GameObject* c = canvas();
    // All four buttons report to this one probe, so a single click there means that one button was
    // pressed once.
    auto* counter = createObject("Counter")->addComponent<PointerProbe>();
    GameObject* left = button("Left", c, {-300, 0}, counter);
    GameObject* middle = button("Middle", c, {0, 0}, counter);
    GameObject* right = button("Right", c, {300, 0}, counter);
    GameObject* below = button("Below", c, {0, -200}, counter);
    // Right would be the next button that way; disabling it leaves nothing for the second move to
    // the right.
    right->getComponent<Button>()->interactable = false;
    layout();
    MenuNavigator nav;
    // With nothing focused yet, even a move without direction picks a first button.
    nav.move({0, 0});  // first focus: top left
    EXPECT_EQ(nav.focused(), left);
    nav.move({1, 0});
    EXPECT_EQ(nav.focused(), middle);
    nav.move({1, 0});  // the disabled one is skipped, nothing else lies that way
    EXPECT_EQ(nav.focused(), middle);
    // Menu directions have y pointing up, as the canvas positions do, so -1 leads to the button at
    // -200.
    nav.move({0, -1});
    EXPECT_EQ(nav.focused(), below);
    EXPECT_TRUE(nav.submit());
    EXPECT_EQ(counter->clicks, 1);
    // Hiding the focused button must leave no focus at all, not pass it to a neighbour, and submit
    // then has nothing to press and returns false.
    below->setActive(false);
    layout();
    EXPECT_EQ(nav.focused(), nullptr);
    EXPECT_FALSE(nav.submit());
}

}  // namespace
}  // namespace o17::test
