// SPDX-License-Identifier: MIT
// The devices behind the virtual input: several devices holding one button, the keyboard and
// mouse mapping (with the number keys left to the game's time-scale keys), rebinding, the
// controller and the menu focus.
#include "tests/window/window_test_support.h"

#include <SDL2/SDL.h>

namespace o17::test {
namespace {

// Feeds made-up key, mouse, controller and touch input in at one end and checks what the game
// reads from Input at the other. In the device tests a KeyboardMouse or Gamepad is fed into an
// InputMixer, the mixer is committed to Input, and a latch starts the frame in which the result
// can be read; that order has to be kept. Bindings and their stored form go through the shared
// KeyBindings and Store, and menu focus through MenuNavigator. The attention tests at the end send
// SDL events to the shared InputDevices instead and let whole frames run.
class InputDevicesTest : public WindowUiTest {
protected:
    // Makes what was committed since the last call visible to Input. The down and up edges hold
    // for one such frame, so a test latches once after a commit.
    static void latch() { inputBeginFrame(); }
};

// A hold counts for one commit, so a device has to state it again every frame. The button goes up
// at the first commit that no device held it for.
TEST_F(InputDevicesTest, AButtonHeldByTwoDevicesIsReleasedWhenTheLastLetsGo) {
    InputMixer mixer;
    mixer.hold("Fire1");
    mixer.hold("Fire1");
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    mixer.hold("Fire1");  // one device still holds it
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FALSE(Input::getButtonDown("Fire1"));
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
}

// Contributions are summed per axis before the limit applies: 1.0 + 0.7 = 1.7 is cut to 1.0 for
// movement, while 3.0 + 2.0 stays 5.0 for the look.
TEST_F(InputDevicesTest, MovementAxesAddUpWithinOneAndGoBackToZero) {
    InputMixer mixer;
    mixer.addAxis("Horizontal", 1.0f);
    mixer.addAxis("Horizontal", 0.7f);
    mixer.addAxis("Mouse X", 3.0f);
    mixer.addAxis("Mouse X", 2.0f);
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 5.0f);  // look is not clamped
    // Nothing was added since the last commit, so the mixer writes zero to the axes it had set.
    // Without that the player would go on walking after the key is let go.
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
}

// A commit releases what this mixer set itself. The button and axis here were put straight into
// Input, so an empty commit must not clear them.
TEST_F(InputDevicesTest, TheMixerLeavesAloneWhatItNeverSet) {
    InputMixer mixer;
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
    // The pair is the look per pixel of mouse movement, across and down; it plays no part for the
    // keys here.
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_TRUE(Input::getKeyDown("Alpha7"));
    EXPECT_TRUE(Input::getKeyDown("Alpha0"));
    // Goes through the whole binding table, so an action added later with a reserved default key
    // fails here.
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

    // The left button is still down from before, so capturing is enough to make it fire. The
    // earlier movement is not saved up: 10 pixels at 0.1 give 1.0 below, not 2.0.
    keys.setCaptured(true);
    keys.mouseMotion(10, 5);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -0.5f);  // moving down looks down
}

// A key or button pressed and let go between two frames (a quick tap, a slow frame) still holds its
// input for one frame, on the keyboard and on a controller alike.
TEST_F(InputDevicesTest, APressLetGoWithinOneFrameCountsForOneFrame) {
    KeyboardMouse keys;
    Gamepad pad;
    InputMixer mixer;
    // Both devices feed the mixer before the one commit. A commit between them would release what
    // the device not yet fed is holding.
    auto feed = [&] {
        keys.feed(mixer, {0.1f, 0.1f});
        pad.feed(mixer, {150, 150}, 0.1f);
        mixer.commit();
        latch();
    };
    // Down and up both arrive before the feed, so looking at what is held at feed time would miss
    // the press; the device has to remember it until then.
    keys.keyDown("R");
    keys.keyUp("R");
    pad.buttonDown("A");
    pad.buttonUp("A");
    feed();
    EXPECT_TRUE(Input::getButtonDown("Reload"));
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    feed();
    EXPECT_TRUE(Input::getButtonUp("Reload"));
    EXPECT_TRUE(Input::getButtonUp("Jump"));
    feed();
    EXPECT_FALSE(Input::getButton("Reload"));
}

TEST_F(InputDevicesTest, TheWheelScrollsAndChangesWeaponExceptWhileOrbiting) {
    KeyboardMouse keys;
    InputMixer mixer;
    // Two notches come out as 0.2 on the axis, a tenth for each, and the same turn also presses
    // WeaponChange.
    keys.wheel(2);
    keys.feed(mixer, {0.1f, 0.1f});
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Scroll Wheel"), 0.2f);
    EXPECT_TRUE(Input::getButtonDown("WeaponChange"));

    // Takes the key from the bindings instead of naming it, so the test does not depend on which
    // key the action has.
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
    // The action that loses its key gets the one given up in exchange: Jump goes from Space to G
    // and Grenade from G to Space. Neither is left without a key, and both changes are stored.
    ASSERT_TRUE(kb.rebind("Jump", "G"));  // G was the grenade's
    EXPECT_EQ(kb.find("Jump")->key, "G");
    EXPECT_EQ(kb.find("Grenade")->key, "Space");
    EXPECT_EQ(Store::getString("opt.key.Jump"), "G");
    EXPECT_EQ(Store::getString("opt.key.Grenade"), "Space");
    // A refused key leaves the binding as it was, which the check on Run after the loop confirms.
    for (const char* reserved : {"7", "8", "9", "0", "Escape", ""})
        EXPECT_FALSE(kb.rebind("Run", reserved)) << reserved;
    EXPECT_EQ(kb.find("Run")->key, "Left Shift");
    EXPECT_FALSE(kb.rebind("Fly", "F"));

    // Reads the bindings back from the store, so the swap must have been written there and not
    // just kept in memory.
    KeyBindings::get().reload();
    EXPECT_EQ(kb.find("Jump")->key, "G");
    // Resetting also removes the stored entry, so an absent key stands for the default.
    kb.resetToDefaults();
    EXPECT_EQ(kb.find("Jump")->key, "Space");
    EXPECT_FALSE(Store::hasKey("opt.key.Jump"));
}

TEST_F(InputDevicesTest, ControllerButtonsRebindLikeKeysAndTheControllerFollows) {
    KeyBindings& kb = KeyBindings::get();
    Gamepad pad;
    InputMixer mixer;
    auto feed = [&] {
        pad.feed(mixer, {150, 150}, 0.1f);
        mixer.commit();
        latch();
    };
    // The trigger is an axis, not a button, yet it can be bound like one: 0.9 counts as pressed.
    // It is set back to 0 afterwards so that it does not stay held in the later feeds.
    pad.setAxis(Gamepad::Axis::TriggerRight, 0.9f);
    feed();
    EXPECT_TRUE(Input::getButton("Fire1")) << "the right trigger fires by default";
    pad.setAxis(Gamepad::Axis::TriggerRight, 0.0f);

    // The same exchange as for keys: Jump gives up A, which goes to Reload.
    ASSERT_TRUE(kb.rebindPad("Jump", "X"));  // X was reload's
    EXPECT_EQ(kb.find("Reload")->pad, "A");
    EXPECT_EQ(Store::getString("opt.pad.Jump"), "X");
    for (const char* refused : {"Start", ""}) EXPECT_FALSE(kb.rebindPad("Run", refused)) << refused;
    EXPECT_FALSE(kb.rebindPad("MoveForward", "B")) << "the sticks drive the movement";
    pad.buttonDown("X");
    feed();
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::getButton("Reload"));
    pad.buttonUp("X");

    // Writes past rebindPad, which would refuse Start. On reload the bad entry falls back to its
    // default, B, while the valid one for Jump is kept.
    Store::setString("opt.pad.Crouch", "Start");  // a damaged store
    kb.reload();
    EXPECT_EQ(kb.find("Jump")->pad, "X");
    EXPECT_EQ(kb.find("Crouch")->pad, "B");
    kb.resetPadToDefaults();
    EXPECT_EQ(kb.find("Jump")->pad, "A");
    EXPECT_FALSE(Store::hasKey("opt.pad.Jump"));
    EXPECT_EQ(kb.find("Jump")->key, "Space") << "the keys are left alone";
}

TEST_F(InputDevicesTest, AStoredBindingToAReservedKeyReadsAsTheDefault) {
    // Put straight into the store because rebind refuses this key. The check has to be made on
    // reading too, or Reload would share a key with the time scale.
    Store::setString("opt.key.Reload", "8");
    KeyBindings::get().reload();
    EXPECT_EQ(KeyBindings::get().find("Reload")->key, "R");
}

TEST_F(InputDevicesTest, TheControllerMovesLooksFiresAndIgnoresSmallDrift) {
    Gamepad pad;
    InputMixer mixer;
    pad.setAxis(Gamepad::Axis::LeftX, 0.1f);  // drift inside the dead zone
    pad.setAxis(Gamepad::Axis::RightY, -0.15f);
    // For a stick the pair is a turning speed per second and the last value the frame time in
    // seconds, unlike the mouse, whose movement is already a distance.
    pad.feed(mixer, {150, 150}, 0.1f);
    mixer.commit();
    latch();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 0.0f);

    pad.setAxis(Gamepad::Axis::LeftX, 0.0f);
    pad.setAxis(Gamepad::Axis::LeftY, -1.0f);  // pushed away from the player
    pad.setAxis(Gamepad::Axis::RightY, 0.0f);
    // Fully to the right for a 0.1 s frame at 150 per second gives 150 * 0.1 = 15 on Mouse X.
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
    auto feed = [&] {
        pad.feed(mixer, {150, 150}, 0.5f);
        mixer.commit();
        latch();
    };
    pad.buttonDown("DpadUp");
    feed();
    EXPECT_TRUE(Input::getButton("PickUp"));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Scroll Wheel"), 0.0f);
    // DpadUp is still held from before. Adding the camera button alone turns it from PickUp into
    // zoom, so PickUp has to let go.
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
    // Taking the navigation uses the flick up: the stick is still out on the next call, but that
    // gives no second step. It has to come back to the middle first, as LeftX does before LeftY is
    // tried.
    pad.setAxis(Gamepad::Axis::LeftX, 0.9f);
    EXPECT_EQ(pad.takeNavigation().direction, Vec2(1, 0));
    pad.setAxis(Gamepad::Axis::LeftX, 1.0f);
    EXPECT_EQ(pad.takeNavigation().direction, Vec2(0, 0));
    pad.setAxis(Gamepad::Axis::LeftX, 0.0f);
    pad.setAxis(Gamepad::Axis::LeftY, 0.9f);  // towards the player: down the screen
    EXPECT_EQ(pad.takeNavigation().direction, Vec2(0, -1));
    pad.buttonDown("A");
    EXPECT_TRUE(pad.takeNavigation().submit);
}

TEST_F(InputDevicesTest, TheMenuFocusGoesToTheNearestButtonThatWayAndPressesIt) {
    GameObject* c = canvas();
    auto* counter = createObject("Counter")->addComponent<PointerProbe>();
    // Positions are offsets from the middle of the canvas with y upwards, so Below, at -200, lies
    // lower on the screen.
    GameObject* left = button("Left", c, {-300, 0}, counter);
    GameObject* middle = button("Middle", c, {0, 0}, counter);
    GameObject* right = button("Right", c, {300, 0}, counter);
    GameObject* below = button("Below", c, {0, -200}, counter);
    right->getComponent<Button>()->interactable = false;
    layout();
    MenuNavigator nav;
    nav.move({0, 0});  // first focus: top left
    EXPECT_EQ(nav.focused(), left);
    nav.move({1, 0});
    EXPECT_EQ(nav.focused(), middle);
    nav.move({1, 0});  // the disabled one is skipped, nothing else lies that way
    EXPECT_EQ(nav.focused(), middle);
    nav.move({0, -1});
    EXPECT_EQ(nav.focused(), below);
    EXPECT_TRUE(nav.submit());
    EXPECT_EQ(counter->clicks, 1);
    // Hiding the focused button drops the focus, so a submit finds nothing to press and reports
    // false.
    below->setActive(false);
    layout();
    EXPECT_EQ(nav.focused(), nullptr);
    EXPECT_FALSE(nav.submit());
}

TEST_F(InputDevicesTest, TheFirstFocusIsTheButtonMarkedAsTheDefaultChoice) {
    GameObject* c = canvas();
    auto* counter = createObject("Counter")->addComponent<PointerProbe>();
    button("Quit", c, {-500, 300}, counter);
    GameObject* play = button("Play", c, {0, 0}, counter);
    play->addComponent<DefaultChoice>();
    layout();
    MenuNavigator nav;
    nav.move({0, 0});
    EXPECT_EQ(nav.focused(), play) << "not the top left button";
    // The mark counts only while its button is shown. With Play hidden the focus is empty again,
    // so a zero move makes a fresh first choice.
    play->setActive(false);
    layout();
    nav.move({0, 0});
    EXPECT_EQ(nav.focused()->name, "Quit") << "without a default shown, the top left one";
}

// The window's own play: the mouse looks while the game screen is up with nothing over it and the
// keyboard and mouse are in use; Escape lets go, a click into the view or play resuming takes it
// again; the touch controls fade in only for touch.
class AttentionTest : public InputDevicesTest {
protected:
    void SetUp() override {
        InputDevicesTest::SetUp();
        // Attention following is state of the shared InputDevices, so TearDown switches it off
        // again; otherwise it would carry over into tests that do not expect the mouse to be
        // captured.
        InputDevices::get().followAttention(true);
        GameObject* c = canvas();
        gamePanel_ = ui("GamePanel", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Anchored to the bottom right corner, so on the 1280 wide screen its centre is at x =
        // 1280 - 150 = 1130, y = 150. The test that clicks the hidden button relies on this spot.
        GameObject* fire = ui("Fire", gamePanel_, {1, 0}, {1, 0}, {-150, 150}, {140, 140});
        fire_ = fire->addComponent<TouchControl>();
        fire_->button = "Fire1";
        pause_ = ui("Pause", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        pause_->setActive(false);
        layout();
    }
    void TearDown() override {
        InputDevices::get().followAttention(false);
        InputDevicesTest::TearDown();
    }
    static void event(SDL_Event e) { InputDevices::get().handleEvent(e, false, false); }
    static void key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        event(e);
        // Changing just the type keeps the scancode, so the release matches the press. Both arrive
        // before the next frame.
        e.type = SDL_KEYUP;
        event(e);
    }
    /// A left click at screen pixel (x, y) of a 1280x720 window, origin bottom left.
    static void click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        // SDL counts y from the top: a click at y = 150 is sent as 570.
        e.button.y = 720 - y;
        event(e);
        e.type = SDL_MOUSEBUTTONUP;
        event(e);
    }
    static void touch(float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 3;
        // SDL gives finger positions as fractions of the window, with y from the top, so pixel
        // (640, 360) becomes (0.5, 0.5).
        e.tfinger.x = x / 1280.0f;
        e.tfinger.y = 1.0f - y / 720.0f;
        event(e);
        e.type = SDL_FINGERUP;
        event(e);
    }
    static bool captured() { return InputDevices::get().keyboardMouse().captured(); }
    void openPause(bool open) {
        pause_->setActive(open);
        gamePanel_->setActive(!open);  // as a modal panel leaves the game screen out
        layout();
    }
    GameObject* gamePanel_ = nullptr;
    GameObject* pause_ = nullptr;
    TouchControl* fire_ = nullptr;
};

TEST_F(AttentionTest, TheMouseLooksInPlayUntilEscapeAndAgainAfterAClickIntoTheView) {
    // Any key would do: it tells InputDevices that the keyboard and mouse are in use, not touch.
    key(SDL_SCANCODE_W);
    frame();
    EXPECT_TRUE(captured()) << "play has the player's attention at once";
    key(SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_FALSE(captured());
    // The game screen is still up with nothing over it, so a second idle frame shows that this
    // alone does not take the mouse back after Escape.
    frame();
    EXPECT_FALSE(captured()) << "until the player comes back";
    // Press and release fall between two frames, which would normally fire for one frame; the
    // click is spent on taking the look instead.
    click(640, 360);
    frame();
    EXPECT_TRUE(captured());
    EXPECT_FALSE(Input::getButton("Fire1")) << "the click that takes the look does not fire";
}

TEST_F(AttentionTest, APanelOverTheGameFreesThePointerAndClosingItTakesTheLookAgain) {
    key(SDL_SCANCODE_W);
    frame();
    ASSERT_TRUE(captured());
    key(SDL_SCANCODE_ESCAPE);  // pauses as well
    openPause(true);
    frame();
    EXPECT_FALSE(captured());
    // No click is needed here, unlike after Escape alone: the panel going away is itself the sign
    // that play resumes.
    openPause(false);  // resumed
    frame();
    EXPECT_TRUE(captured());
    openPause(true);  // an end panel, the revive offer: no Escape needed
    frame();
    EXPECT_FALSE(captured());
}

TEST_F(AttentionTest, TouchControlsShowOnlyWhileTouchIsInUseAndAHiddenOneIsPartOfTheView) {
    key(SDL_SCANCODE_W);
    // Enough frames for the fade to run out, so the visibility can be compared with exactly 0.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(InputDevices::get().touchControlVisibility(*fire_), 0.0f);
    EXPECT_TRUE(fire_->gameObject()->activeInHierarchy()) << "hidden by drawing, never switched off";
    key(SDL_SCANCODE_ESCAPE);
    frame();
    // If the hidden control still took the pointer, this would press Fire1 and leave the mouse
    // uncaptured.
    click(1130, 150);  // where the hidden fire button is
    frame();
    EXPECT_TRUE(captured());
    EXPECT_FALSE(Input::getButton("Fire1"));

    touch(640, 360);
    frame();
    EXPECT_FALSE(captured()) << "a touch player's pointer is never captured";
    // One frame after the touch the fade has begun; the frames that follow bring it to exactly 1.
    EXPECT_GT(InputDevices::get().touchControlVisibility(*fire_), 0.0f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(InputDevices::get().touchControlVisibility(*fire_), 1.0f);
}

TEST_F(AttentionTest, UnderTheScopeOnlyFireAndZoomShowAndOnlyForTouch) {
    // Its centre is at x = 1280 - 350 = 930, y = 150, where the finger is put down later.
    GameObject* crouch = ui("Crouch", gamePanel_, {1, 0}, {1, 0}, {-350, 150}, {100, 100});
    auto* crouchControl = crouch->addComponent<TouchControl>();
    crouchControl->button = "Crouch";
    layout();
    touch(640, 360);
    for (int i = 0; i < 30; ++i) frame();
    // Checked without a frame in between: the scope hides a control at once, without a fade.
    InputDevices::get().setScopeUp(true);
    EXPECT_EQ(InputDevices::get().touchControlVisibility(*fire_), 1.0f);
    EXPECT_EQ(InputDevices::get().touchControlVisibility(*crouchControl), 0.0f);
    InputDevices::get().pointers().pointerDown(5, {930, 150});  // a finger where CROUCH hides turns the view
    frame();
    EXPECT_FALSE(Input::getButton("Crouch"));
    // The pointers and the scope flag belong to the shared InputDevices, so the finger is lifted
    // and the scope lowered before the next test.
    InputDevices::get().pointers().pointerUp(5, {930, 150});
    InputDevices::get().setScopeUp(false);
}

}  // namespace
}  // namespace o17::test
