// SPDX-License-Identifier: MIT
// The buttons keyboard and controller players are shown: by the device used last, from the bindings
// in force, and on the screen's buttons A for the focused one and the back button where it goes back.
#include "engine/ui_draw/button_prompts.h"
#include "platform/input_names.h"
#include "tests/window/window_test_support.h"

namespace o17::test {
namespace {

using D = InputDevice;
namespace N = InputNames;

// Adds nothing to the base fixture. The tests pass the device in as an argument, so no input event
// has to be sent first, and they compare the returned text, where an empty string means no prompt.
class ButtonPromptsTest : public WindowUiTest {};

// The empty rows cover touch, an input name that no binding has, and Fire on keyboard and mouse,
// although Use does show its key there.
TEST_F(ButtonPromptsTest, AControlShowsTheButtonOfTheDeviceUsedLast) {
    struct Case {
        const char* input;
        D device;
        const char* shown;
    } cases[] = {
        {N::kFire, D::Controller, "RT"},   {N::kAim, D::Controller, "LT"},     {N::kReload, D::Controller, "X"},
        {N::kJump, D::Controller, "A"},    {N::kCrouch, D::Controller, "B"},   {N::kGrenade, D::Controller, "LB"},
        {N::kUse, D::Controller, "RB"},    {N::kUse, D::KeyboardMouse, "F"},   {N::kFire, D::KeyboardMouse, ""},
        {N::kFire, D::Touch, ""},          {N::kUse, D::Touch, ""},            {"NoSuchInput", D::Controller, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(prompts::forControl(c.input, c.device), c.shown) << c.input;
}

TEST_F(ButtonPromptsTest, ARebindingIsWhatTheControlShows) {
    // Rebinding goes by the binding's own name, while the prompt is looked up by the input
    // constant. The stored "RightStick" comes back as the short label "R3".
    ASSERT_TRUE(KeyBindings::get().rebindPad("Reload", "RightStick"));
    EXPECT_EQ(prompts::forControl(N::kReload, D::Controller), "R3");
    ASSERT_TRUE(KeyBindings::get().rebind("Use", "E"));
    EXPECT_EQ(prompts::forControl(N::kUse, D::KeyboardMouse), "E");
}

// Focus wins over going back: the button with CancelKey shows A while focused. Unfocused, it shows
// B in a menu and Start when gameScreen is true, and a plain button shows nothing.
TEST_F(ButtonPromptsTest, TheFocusedButtonShowsAAndTheOneThatGoesBackBOrStartInPlay) {
    GameObject* back = createObject("Back");
    back->addComponent<Button>();
    back->addComponent<CancelKey>();
    GameObject* play = createObject("Play");
    play->addComponent<Button>();
    struct Case {
        const GameObject* button;
        bool focused, gameScreen;
        D device;
        const char* shown;
    } cases[] = {
        {play, true, false, D::Controller, "A"},  {back, true, false, D::Controller, "A"},
        {back, false, false, D::Controller, "B"}, {back, false, true, D::Controller, "Start"},
        {play, false, false, D::Controller, ""},  {back, false, false, D::KeyboardMouse, ""},
        {play, true, false, D::Touch, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prompts::forButton(*c.button, c.focused, c.gameScreen, c.device), c.shown)
            << c.button->name << (c.focused ? " focused" : "") << (c.gameScreen ? " in play" : "");
}

}  // namespace
}  // namespace o17::test
