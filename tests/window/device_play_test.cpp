// SPDX-License-Identifier: MIT
// Level 1 played from its briefing to its end through one device's events alone: keys and the
// mouse, a controller (SDL's virtual joystick) or fingers. The autoplay bot decides what to do; its
// hands here are the device, whose events go into the window's own queue and through the same
// input devices as a player's. The mouse is captured in play and freed by the end panel; the touch
// controls show only for touch. These run in the release pass only (a level of frames each).
#include "app/harness/autoplay_bot.h"
#include "app/harness/level_run.h"
#include "engine/core/subsystem.h"
#include "engine/scene/scene_loader.h"
#include "engine/window/game_window.h"
#include "platform/ads_service.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/window/window_test_support.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace o17::test {
namespace {

namespace N = InputNames;
constexpr float kFrame = 1.0f / 60.0f;
/// Look units per mouse count and per reference pixel of a drag (the devices' own scale).
constexpr float kLookPerCount = 0.1f;
constexpr float kPadLookPerSecond = 150.0f;

void push(SDL_Event e) { SDL_PushEvent(&e); }

/// The UI element of the first touch control that holds `button` (or the stick), or null.
const UiElement* touchControl(const std::string& button, bool stick = false) {
    for (const UiElement& e : UiLayout::get().elements()) {
        const TouchControl* c = e.object->alive() ? e.object->getComponent<TouchControl>() : nullptr;
        if (c && (stick ? c->joystick : c->button == button)) return &e;
    }
    return nullptr;
}

/// What every device keeps of the bot's asks between frames.
class DeviceHands : public app::BotInput {
public:
    explicit DeviceHands(uint32_t windowId) : window_(windowId) {}
    void hold(const std::string& button, bool down) override {
        if (down)
            held_.insert(button);
        else
            held_.erase(button);
    }
    void tap(const std::string& button) override { taps_.push_back(button); }
    void setAxis(const std::string& axis, float value) override { axes_[axis] = value; }
    /// The click goes out with the frame's events: not pressed yet.
    bool press(Button& button) override {
        if (const UiElement* e = UiLayout::get().find(button.gameObject())) {
            pressAt_ = e->screen.center();
            pressing_ = true;
        }
        return false;
    }

protected:
    float axis(const std::string& name) const {
        auto it = axes_.find(name);
        return it == axes_.end() ? 0.0f : it->second;
    }
    bool takePress(Vec2& at) {
        at = pressAt_;
        bool was = pressing_;
        pressing_ = false;
        return was;
    }
    std::vector<std::string> takeTaps() { return std::exchange(taps_, {}); }

    uint32_t window_;
    std::set<std::string> held_;
    std::map<std::string, float> axes_;

private:
    std::vector<std::string> taps_;
    Vec2 pressAt_{0, 0};
    bool pressing_ = false;
};

/// Bound keys, mouse buttons, relative mouse motion, and a click on a UI button.
class KeyboardMouseHands : public DeviceHands {
public:
    using DeviceHands::DeviceHands;
    void endFrame() override {
        std::set<std::string> want;
        for (const std::string& b : held_)
            if (const char* k = keyFor(b)) want.insert(k);
        float forward = axis(N::kVertical), side = axis(N::kHorizontal);
        if (forward > 0.05f) want.insert(KeyBindings::get().find("MoveForward")->key);
        if (forward < -0.05f) want.insert(KeyBindings::get().find("MoveBack")->key);
        if (side > 0.05f) want.insert(KeyBindings::get().find("MoveRight")->key);
        if (side < -0.05f) want.insert(KeyBindings::get().find("MoveLeft")->key);
        for (const std::string& k : std::set<std::string>(down_))
            if (!want.count(k)) key(k, false);
        for (const std::string& k : want)
            if (!down_.count(k)) key(k, true);
        for (const std::string& b : takeTaps())
            if (const char* k = keyFor(b); k && !down_.count(k)) {
                key(k, true);  // down and up before the next frame: a tap
                key(k, false);
            }
        Vec2 counts = Vec2(axis(N::kLookX), -axis(N::kLookY)) / kLookPerCount + rest_;
        Vec2 whole(std::trunc(counts.x), std::trunc(counts.y));
        rest_ = counts - whole;
        if (whole.x != 0.0f || whole.y != 0.0f) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = window_;
            e.motion.xrel = static_cast<int>(whole.x);
            e.motion.yrel = static_cast<int>(whole.y);
            push(e);
        }
        if (Vec2 at; takePress(at)) click(at);
    }

private:
    static const char* keyFor(const std::string& button) {
        for (const KeyBinding& b : KeyBindings::get().bindings())
            if (b.kind == KeyBinding::Kind::Button && b.input == button) return b.key.c_str();
        return nullptr;
    }
    void mouseButton(Uint8 button, bool down, Vec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window_;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = 720 - static_cast<int>(at.y);
        push(e);
    }
    void key(const std::string& name, bool down) {
        if (down)
            down_.insert(name);
        else
            down_.erase(name);
        if (name == "Mouse Left" || name == "Mouse Right")
            return mouseButton(name == "Mouse Left" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT, down, {640, 360});
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_;
        e.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
        push(e);
    }
    void click(Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = 720 - static_cast<int>(at.y);
        push(e);
        mouseButton(SDL_BUTTON_LEFT, true, at);
        mouseButton(SDL_BUTTON_LEFT, false, at);
    }
    std::set<std::string> down_;
    Vec2 rest_{0, 0};
};

/// SDL's virtual joystick as a standard controller: its buttons, sticks and triggers; A in menus.
class ControllerHands : public DeviceHands {
public:
    explicit ControllerHands(uint32_t windowId) : DeviceHands(windowId) {
        // The test's window is hidden and never has the focus, which SDL otherwise asks of a
        // controller's events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~ControllerHands() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    bool plugged() const { return joystick_ != nullptr; }
    void endFrame() override {
        std::set<std::string> want;
        for (const std::string& b : held_)
            if (const char* p = padFor(b)) want.insert(p);
        // A tap is down for one frame and up in the next: the joystick reports states, not presses.
        for (const std::string& b : takeTaps())
            if (const char* p = padFor(b); p && !tappedLastFrame_.count(p)) want.insert(p), tapped_.insert(p);
        if (Vec2 at; takePress(at) && !tappedLastFrame_.count("A")) want.insert("A"), tapped_.insert("A");
        tappedLastFrame_ = std::exchange(tapped_, {});
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
            SDL_JoystickSetVirtualButton(joystick_, b, want.count(padName(name)) ? 1 : 0);
        }
        trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, want.count("RightTrigger") != 0);
        trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, want.count("LeftTrigger") != 0);
        stick(SDL_CONTROLLER_AXIS_LEFTX, axis(N::kHorizontal));
        stick(SDL_CONTROLLER_AXIS_LEFTY, -axis(N::kVertical));
        float perFrame = kPadLookPerSecond * kFrame;
        stick(SDL_CONTROLLER_AXIS_RIGHTX, axis(N::kLookX) / perFrame);
        stick(SDL_CONTROLLER_AXIS_RIGHTY, -axis(N::kLookY) / perFrame);
    }

private:
    static const char* padFor(const std::string& button) {
        for (const KeyBinding& b : KeyBindings::get().bindings())
            if (b.kind == KeyBinding::Kind::Button && b.input == button && !b.pad.empty()) return b.pad.c_str();
        return nullptr;
    }
    /// SDL's button names ("a", "leftshoulder", "dpup") as the game's ("A", "LeftShoulder", "DpadUp").
    static std::string padName(const char* sdl) {
        static const std::map<std::string, std::string> names = {
            {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"start", "Start"},
            {"leftstick", "LeftStick"}, {"rightstick", "RightStick"}, {"leftshoulder", "LeftShoulder"},
            {"rightshoulder", "RightShoulder"}, {"dpup", "DpadUp"}, {"dpdown", "DpadDown"}, {"dpleft", "DpadLeft"},
            {"dpright", "DpadRight"}};
        auto it = names.find(sdl ? sdl : "");
        return it == names.end() ? "" : it->second;
    }
    void trigger(SDL_GameControllerAxis a, bool pulled) {
        SDL_JoystickSetVirtualAxis(joystick_, a, pulled ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
    }
    /// Past the dead zone, so that the game reads `value` back.
    void stick(SDL_GameControllerAxis a, float value) {
        float dz = PlayerOptions::current().padDeadZone;
        float raw = value == 0.0f ? 0.0f : std::copysign(dz + (1.0f - dz) * std::min(1.0f, std::fabs(value)), value);
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(raw * 32767.0f));
    }
    std::set<std::string> tapped_, tappedLastFrame_;
    SDL_Joystick* joystick_ = nullptr;
    int index_ = -1;
};

/// Fingers on the touch controls, on the stick, on the free screen to look, and a tap on a UI button.
class TouchHands : public DeviceHands {
public:
    using DeviceHands::DeviceHands;
    void endFrame() override {
        for (auto it = onControls_.begin(); it != onControls_.end();)
            if (!held_.count(it->first)) {
                finger(SDL_FINGERUP, it->second.id, it->second.at);
                it = onControls_.erase(it);
            } else {
                ++it;
            }
        for (const std::string& b : held_)
            if (!onControls_.count(b))
                if (const UiElement* e = touchControl(b)) {
                    Held h{nextFinger_++, e->screen.center()};
                    finger(SDL_FINGERDOWN, h.id, h.at);
                    onControls_[b] = h;
                }
        for (const std::string& b : takeTaps())
            if (const UiElement* e = touchControl(b)) tapAt(e->screen.center());
        moveStick();
        look();
        if (Vec2 at; takePress(at)) tapAt(at);
    }

private:
    struct Held {
        SDL_FingerID id;
        Vec2 at;
    };
    static constexpr SDL_FingerID kStickFinger = 1, kLookFinger = 2, kTapFinger = 3;
    void finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / 1280.0f;
        e.tfinger.y = 1.0f - at.y / 720.0f;
        push(e);
    }
    void tapAt(Vec2 at) {
        finger(SDL_FINGERDOWN, kTapFinger, at);
        finger(SDL_FINGERUP, kTapFinger, at);
    }
    void moveStick() {
        Vec2 v(axis(N::kHorizontal), axis(N::kVertical));
        const UiElement* stick = touchControl("", true);
        if (!stick || (v.x == 0.0f && v.y == 0.0f)) {
            if (stickDown_) finger(SDL_FINGERUP, kStickFinger, stickAt_);
            stickDown_ = false;
            return;
        }
        float radius = std::min(stick->screen.w, stick->screen.h) * 0.5f;
        if (!stickDown_) finger(SDL_FINGERDOWN, kStickFinger, stick->screen.center());
        stickDown_ = true;
        stickAt_ = stick->screen.center() + v * radius;
        finger(SDL_FINGERMOTION, kStickFinger, stickAt_);
    }
    /// A finger dragged on a free part of the screen; lifted and put back before it runs off.
    void look() {
        Vec2 drag = Vec2(axis(N::kLookX), axis(N::kLookY)) / kLookPerCount * UiLayout::get().scale();
        if (drag.x == 0.0f && drag.y == 0.0f) return;
        const Vec2 home{500, 420};
        if (!lookDown_ || glm::length(lookAt_ - home) > 250.0f) {
            if (lookDown_) finger(SDL_FINGERUP, kLookFinger, lookAt_);
            lookAt_ = home;
            finger(SDL_FINGERDOWN, kLookFinger, lookAt_);
            lookDown_ = true;
        }
        lookAt_ += drag;
        finger(SDL_FINGERMOTION, kLookFinger, lookAt_);
    }
    std::map<std::string, Held> onControls_;
    SDL_FingerID nextFinger_ = 10;
    bool stickDown_ = false, lookDown_ = false;
    Vec2 stickAt_{0, 0}, lookAt_{0, 0};
};

class WindowPlayTest : public WindowUiTest {
protected:
    static void SetUpTestSuite() {
        window_ = std::make_unique<GameWindow>();
        if (!window_->open(1280, 720, false, true, skipReason_)) window_.reset();
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no display: " << skipReason_;
        WindowUiTest::SetUp();
        savedScenes_ = scenesDir();
        setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
        window_->pumpEvents();
        InputDevices::get().followAttention(true);
        // A desktop's game: no ad network, so no video over the end panel or the next briefing.
        AdsService::reset();
        AdsService::useSimulatedNetwork(false);
    }
    void TearDown() override {
        if (!window_) return;
        window_->pumpEvents();  // a controller unplugged at the test's end says so now
        InputDevices::get().followAttention(false);
        AdsService::reset();
        setScenesDir(savedScenes_);
        WindowUiTest::TearDown();
    }

    struct Seen {
        bool capturedInPlay = false;      ///< the mouse looked while the level ran
        bool capturedOverEnd = false;     ///< ... and still did over the end panel
        float touchShownInPlay = 0.0f;    ///< the touch controls' visibility, at its most
    };

    /// Level 1 from its briefing until the bot has seen it end (or a cap of frames); the picture
    /// is drawn now and then, which the input never waits for.
    Seen play(app::BotInput& hands, app::AutoplayBot& bot) {
        Seen seen;
        std::string error;
        EXPECT_TRUE(app::startInLevel(1, error)) << error;
        bot.setInput(&hands);
        addSubsystem(&bot);
        for (int frame = 0; frame < kMaxFrames && !bot.finished(); ++frame) {
            window_->pumpEvents();
            InputDevices::get().update(kFrame);
            World::get().frame(kFrame);
            if (frame % kDrawEvery == 0) window_->renderFrame();
            if (InputDevices::gameScreenShown()) {
                seen.capturedInPlay |= InputDevices::get().keyboardMouse().captured();
                if (const UiElement* fire = touchControl(N::kFire))
                    seen.touchShownInPlay = std::max(
                        seen.touchShownInPlay,
                        InputDevices::get().touchControlVisibility(*fire->object->getComponent<TouchControl>()));
            }
        }
        // The end panel is up a moment after the outcome: the pointer must be free over it.
        for (int frame = 0; frame < 90; ++frame) {
            window_->pumpEvents();
            InputDevices::get().update(kFrame);
            World::get().frame(kFrame);
        }
        seen.capturedOverEnd = InputDevices::get().keyboardMouse().captured();
        removeSubsystem(&bot);
        return seen;
    }

    static constexpr int kMaxFrames = 60 * 120;
    static constexpr int kDrawEvery = 60;
    static std::unique_ptr<GameWindow> window_;
    static std::string skipReason_;
    std::string savedScenes_;
};

std::unique_ptr<GameWindow> WindowPlayTest::window_;
std::string WindowPlayTest::skipReason_;

TEST_F(WindowPlayTest, KeyboardAndMouseAlonePlayLevelOneWithTheMouseLookingInPlayOnly) {
    KeyboardMouseHands hands(window_->windowId());
    app::AutoplayBot bot(1, 1);
    Seen seen = play(hands, bot);
    EXPECT_EQ(bot.exitCode(), 0) << bot.outcomeLine();
    EXPECT_TRUE(seen.capturedInPlay);
    EXPECT_FALSE(seen.capturedOverEnd) << "the end panel frees the pointer";
    EXPECT_EQ(seen.touchShownInPlay, 0.0f) << "no touch controls over a keyboard player's view";
}

TEST_F(WindowPlayTest, AControllerAlonePlaysLevelOne) {
    ControllerHands hands(window_->windowId());
    if (!hands.plugged()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    app::AutoplayBot bot(1, 1);
    Seen seen = play(hands, bot);
    EXPECT_EQ(bot.exitCode(), 0) << bot.outcomeLine();
    EXPECT_FALSE(seen.capturedInPlay);
    EXPECT_EQ(seen.touchShownInPlay, 0.0f);
}

TEST_F(WindowPlayTest, FingersAlonePlayLevelOneOnTheTouchControls) {
    TouchHands hands(window_->windowId());
    app::AutoplayBot bot(1, 1);
    Seen seen = play(hands, bot);
    EXPECT_EQ(bot.exitCode(), 0) << bot.outcomeLine();
    EXPECT_FALSE(seen.capturedInPlay) << "a touch player's pointer is never captured";
    EXPECT_EQ(seen.touchShownInPlay, 1.0f);
}

}  // namespace
}  // namespace o17::test
