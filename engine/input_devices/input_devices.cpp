// SPDX-License-Identifier: MIT
// Implements the window's input devices in one place, fed by SDL events and read once a frame.
#include "engine/input_devices/input_devices.h"

#include "engine/settings/player_options.h"
#include "engine/ui_layout/ui_layout.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/touch_control.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <map>

namespace o17 {
namespace {

/// Look units per reference pixel of a drag, and per mouse count (the usual mouse axis scale).
constexpr float kLookPerPixel = 0.1f;
/// Look units per second at full stick.
constexpr float kPadLookPerSecond = 150.0f;
/// Scroll units per reference pixel of a pinch.
constexpr float kScrollPerPixel = 0.01f;
constexpr int kMousePointer = 0;
/// Toggles the mouse look; Escape always leaves it.
constexpr const char* kCaptureKey = "M";
/// A trigger pulled this far is heard as a button when rebinding.
constexpr float kTriggerPulled = 0.5f;

struct PadButtonName {
    SDL_GameControllerButton button;
    const char* name;
};
// These strings are what Gamepad compares against and what bindings store, so both sides must
// change together. A button without a row here gets no name and does not reach the pad.
const PadButtonName kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DpadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DpadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DpadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DpadRight"},
};

const char* padButtonName(Uint8 button) {
    for (const PadButtonName& b : kPadButtons)
        if (b.button == button) return b.name;
    return nullptr;
}

// The names are passed to `keys_` like keyboard keys while the mouse is captured. Other buttons
// give null and handleMouse drops them.
const char* mouseButtonName(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "Mouse Left";
        case SDL_BUTTON_RIGHT:
            return "Mouse Right";
        case SDL_BUTTON_MIDDLE:
            return "Mouse Middle";
        default:
            return nullptr;
    }
}

/// Window points to screen pixels, origin bottom left.
Vec2 screenPoint(Uint32 windowId, int x, int y) {
    // If the window cannot be found, the screen's own size stands in and the scale becomes 1.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = Screen::width(), wh = Screen::height();
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    // Window points and pixels differ on high-density displays: a window 800 points wide on a 1600
    // pixel screen gives a scale of 2, so x = 100 becomes 200.
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL reports fingers as 0..1 of the window with y down, so (0.5, 0.25) on a 1000 x 800 screen
// becomes (500, 600).
Vec2 fingerPoint(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

/// Finger ids are 64-bit and arbitrary; pointers are small ints from 1 (0 is the mouse).
int fingerPointer(SDL_FingerID finger, bool release) {
    static std::map<SDL_FingerID, int> ids;
    static int next = 1;
    auto it = ids.find(finger);
    // A finger keeps its number until it lifts. With fingers 1 and 2 down, lifting 1 and touching
    // again gives 3, so a number still in use is not handed out twice; counting restarts at 1 once
    // all are up.
    int id = it != ids.end() ? it->second : (ids[finger] = next++);
    if (release) ids.erase(finger);
    if (ids.empty()) next = 1;
    return id;
}

Vec2 invertY(Vec2 scale, bool invert) { return {scale.x, invert ? -scale.y : scale.y}; }

}  // namespace

InputDevices& InputDevices::get() {
    static InputDevices devices;
    return devices;
}

InputDevices::InputDevices() {
    // The callback holds `this`, so the object must stay where it was built. A control that is
    // still partly faded counts as shown.
    pointers_.setControlShown([this](const TouchControl& c) { return touchControlVisibility(c) > 0.0f; });
}

void InputDevices::followAttention(bool on) {
    followsAttention_ = on;
    // Without a touch device the touch controls start hidden and the mouse may be captured. With
    // one, or when attention is not followed, they start fully shown.
    attention_.reset(on && SDL_GetNumTouchDevices() == 0 ? InputDevice::KeyboardMouse : InputDevice::Touch);
}

// The scope is checked before the fade: while it is up every control is hidden, except fire and
// aim when touch is the device in use.
float InputDevices::touchControlVisibility(const TouchControl& c) const {
    bool keptUnderScope = attention_.touchInUse() && (c.button == InputNames::kFire || c.button == InputNames::kAim);
    if (scopeUp_ && !keptUnderScope) return 0.0f;
    return followsAttention_ ? attention_.touchVisibility() : 1.0f;
}

// A click takes the look when it lands on nothing or on a touch control that has faded out
// completely. Any other element under the pointer keeps the click.
bool InputDevices::clickTakesLook(Vec2 p) const {
    if (!followsAttention_ || !gameScreenShown()) return false;
    const UiElement* hit = UiLayout::get().hitTest(p);
    if (!hit) return true;
    const TouchControl* control = hit->object->getComponent<TouchControl>();
    return control && touchControlVisibility(*control) <= 0.0f;
}

void InputDevices::toggleLook() {
    if (keys_.captured()) {
        // Marked as released before the capture ends; otherwise wantsCapture() would capture the
        // mouse again on the next update.
        attention_.releaseLook();
        setCaptured(false);
    } else if (gameScreenShown()) {
        attention_.takeLook();
        setCaptured(true);
    }
}

// The game screen is recognised by a living touch control in the layout. Its visibility does not
// matter, so this holds for mouse and controller players whose controls have faded out.
bool InputDevices::gameScreenShown() {
    for (const UiElement& e : UiLayout::get().elements())
        if (e.object->alive() && e.object->getComponent<TouchControl>()) return true;
    return false;
}

// Reading clears the key, so one heard press is handed out once; empty means nothing was heard.
std::string InputDevices::takeHeardKey() {
    std::string k = heardKey_;
    heardKey_.clear();
    return k;
}

void InputDevices::handleEvent(const SDL_Event& e, bool uiWantsPointer, bool uiWantsKeys) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            handleMouse(e, uiWantsPointer);
            break;
        case SDL_FINGERDOWN: {
            attention_.used(InputDevice::Touch);
            Vec2 p = fingerPoint(e.tfinger.x, e.tfinger.y);
            int id = fingerPointer(e.tfinger.fingerId, false);
            // Only the press is withheld from `pointers_`. Moves and lifts below are passed on
            // regardless, so a press that began earlier can still end when the UI wants the
            // pointer.
            if (!overlayTakes(p) && !uiWantsPointer) pointers_.pointerDown(id, p);
            break;
        }
        case SDL_FINGERMOTION:
            pointers_.pointerMove(fingerPointer(e.tfinger.fingerId, false), fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            pointers_.pointerUp(fingerPointer(e.tfinger.fingerId, true), fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e, uiWantsKeys);
            break;
        default:
            handleController(e);
            break;
    }
}

void InputDevices::handleMouse(const SDL_Event& e, bool uiWantsPointer) {
    // Touches also arrive as mouse events; the finger events above take them.
    if (e.type != SDL_MOUSEWHEEL && e.button.which == SDL_TOUCH_MOUSEID) return;
    // Motion events without any movement do not count as use, so they cannot take attention from
    // touch or a controller.
    if (e.type != SDL_MOUSEMOTION || e.motion.xrel != 0 || e.motion.yrel != 0) attention_.used(InputDevice::KeyboardMouse);
    if (e.type == SDL_MOUSEWHEEL) {
        if (!uiWantsPointer) keys_.wheel(static_cast<float>(e.wheel.y));
        return;
    }
    if (e.type == SDL_MOUSEMOTION) {
        showFocus_ = false;
        // A captured mouse has no useful position, so its relative motion turns the look; a free
        // one moves the pointer.
        if (keys_.captured())
            keys_.mouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        else
            pointers_.pointerMove(kMousePointer, screenPoint(e.motion.windowID, e.motion.x, e.motion.y));
        return;
    }
    const char* name = mouseButtonName(e.button.button);
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (!name) return;
    if (keys_.captured()) {
        if (down)
            keys_.keyDown(name);
        else
            keys_.keyUp(name);
        if (down && e.button.button == SDL_BUTTON_MIDDLE) toggleLook();
        return;
    }
    if (e.button.button == SDL_BUTTON_MIDDLE) {
        if (down) toggleLook();
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    Vec2 p = screenPoint(e.button.windowID, e.button.x, e.button.y);
    if (down && overlayTakes(p)) return;
    // This click is used up by taking the look: it reaches neither `pointers_` nor `keys_`, so it
    // does not also act as a press in the game.
    if (down && !uiWantsPointer && clickTakesLook(p)) {
        attention_.takeLook();
        setCaptured(true);
        return;
    }
    if (down && !uiWantsPointer)
        pointers_.pointerDown(kMousePointer, p);
    else if (!down)
        pointers_.pointerUp(kMousePointer, p);
}

void InputDevices::handleKey(const SDL_Event& e, bool uiWantsKeys) {
    // Scancodes name the physical key, so a binding stays at the same place on the keyboard
    // whatever the layout.
    std::string name = SDL_GetScancodeName(e.key.keysym.scancode);
    if (name.empty()) return;
    // Releases are handled before the rebinding and UI checks, so a key held when a text field
    // takes over does not stay down.
    if (e.type == SDL_KEYUP) {
        keys_.keyUp(name);
        return;
    }
    if (e.key.repeat) return;
    // While rebinding, the key is stored and does nothing else. When a controller button is
    // awaited, Escape alone is taken, which lets a keyboard player leave; other keys act as usual.
    if (listening_ || (listeningPad_ && name == "Escape")) {
        listening_ = listeningPad_ = false;
        heardKey_ = name;
        return;
    }
    attention_.used(InputDevice::KeyboardMouse);
    // The press has already counted as keyboard use, even though the UI keeps the key itself.
    if (uiWantsKeys) return;
    keys_.keyDown(name);
    if (name == "Escape") {
        attention_.releaseLook();
        setCaptured(false);
    }
    if (name == kCaptureKey) toggleLook();
    // The arrows are kept as one step for navigateMenus(), y up; the last one pressed in a frame
    // wins.
    if (name == "Up") keyNavigation_ = {0, 1};
    if (name == "Down") keyNavigation_ = {0, -1};
    if (name == "Left") keyNavigation_ = {-1, 0};
    if (name == "Right") keyNavigation_ = {1, 0};
    if (name == "Return" || name == "Keypad Enter") keySubmit_ = true;
}

void InputDevices::handleController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events for opened controllers. Here `which` is a device
            // index, but in the removal event it is an instance id, hence the different lookup.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(c);
            // A removed controller sends no releases, so its buttons and sticks would stay held.
            // All controllers share `pad_`, so this lets go of the others' input too.
            pad_.releaseAll();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.type == SDL_CONTROLLERBUTTONDOWN) attention_.used(InputDevice::Controller);
            if (const char* name = padButtonName(e.cbutton.button)) {
                // A press heard for rebinding does not reach `pad_`. Its later release does, where
                // erasing a name that is not held changes nothing.
                if (e.type == SDL_CONTROLLERBUTTONDOWN && hearPad(name)) break;
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    pad_.buttonDown(name);
                else
                    pad_.buttonUp(name);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                float value = static_cast<float>(e.caxis.value) / 32767.0f;
                // A raw value of 16384 gives just over 0.5 and counts as pulled; 16383 falls just
                // short.
                bool pulled = value > kTriggerPulled;
                if (pulled && e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && hearPad("RightTrigger")) break;
                if (pulled && e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && hearPad("LeftTrigger")) break;
                // A resting stick drifts a little, so movement inside the dead zone does not make
                // the controller the device in use.
                if (std::fabs(value) > PlayerOptions::current().padDeadZone) attention_.used(InputDevice::Controller);
                // The cast relies on Gamepad::Axis listing its values in SDL's order, and the
                // check above keeps the index within the pad's six axes.
                pad_.setAxis(static_cast<Gamepad::Axis>(e.caxis.axis), value);
            }
            break;
        default:
            break;
    }
}

// True means the press was consumed. A reserved button is refused and listening goes on, so it
// keeps its normal effect.
bool InputDevices::hearPad(const char* name) {
    if (!listeningPad_ || KeyBindings::reservedPad(name)) return false;
    listeningPad_ = false;
    heardKey_ = name;
    return true;
}

void InputDevices::setCaptured(bool on) {
    // update() calls this every frame while attention is followed, so SDL's mode and the pointers
    // are touched only on a change.
    if (keys_.captured() == on) return;
    keys_.setCaptured(on);
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    // While captured, mouse moves and releases go to `keys_`, so a pointer press still open here
    // would not see its end.
    if (on) pointers_.cancelAll();
}

void InputDevices::releaseAll() {
    attention_.releaseLook();
    setCaptured(false);
    pointers_.cancelAll();
    keys_.releaseAll();
    pad_.releaseAll();
    mixer_.releaseAll();
}

void InputDevices::navigateMenus() {
    // Pending steps and presses are taken before the game screen check, so those made during play
    // are discarded instead of acting in the next menu.
    Gamepad::Navigation nav = pad_.takeNavigation();
    if (pad_.takeUsed()) showFocus_ = true;
    Vec2 direction = nav.direction + keyNavigation_;
    bool submit = nav.submit || keySubmit_;
    if (keyNavigation_ != Vec2(0, 0) || keySubmit_) showFocus_ = true;
    keyNavigation_ = {0, 0};
    keySubmit_ = false;
    if (gameScreenShown()) {
        navigator_.clear();
        return;
    }
    // A controller player finds a panel's buttons with one of them already chosen, as A presses it.
    bool padPlayer = followsAttention_ && attention_.last() == InputDevice::Controller;
    // With nothing focused, a submit becomes a move() with zero direction, and a press needs a
    // further submit. When a direction and a submit arrive together, the direction wins.
    if (direction != Vec2(0, 0) || ((submit || padPlayer) && !navigator_.focused()))
        navigator_.move(direction);
    else if (submit)
        navigator_.submit();
}

void InputDevices::update(float dt) {
    const PlayerOptions& o = PlayerOptions::current();
    if (followsAttention_) {
        attention_.fade(dt);
        // A modal panel (pause, briefing, end panels, the revive offer, settings) or an ad leaves
        // the game screen's controls out of the layout: the pointer is free over it.
        setCaptured(attention_.wantsCapture(gameScreenShown()));
    }
    pad_.setDeadZone(o.padDeadZone);
    bool scoped = Input::getButton(InputNames::kAim);
    bool game = gameScreenShown();
    // Drags are measured in screen pixels. At UI scale 2, a 20 pixel drag counts as 10 reference
    // pixels, or 1 look unit at sensitivity 1. The 0.01 floor prevents a division by zero.
    float perReferencePixel = 1.0f / std::max(0.01f, UiLayout::get().scale());
    pointers_.feed(
        mixer_,
        invertY(Vec2(kLookPerPixel * perReferencePixel * o.lookSensitivity(LookDevice::Touch, scoped)), o.invertLook),
        kScrollPerPixel * perReferencePixel);
    // Mouse counts are already a distance moved, so neither the UI scale nor `dt` applies, unlike
    // the stick, which gives a speed.
    keys_.feed(mixer_, invertY(Vec2(kLookPerPixel * o.lookSensitivity(LookDevice::Mouse, scoped)), o.invertLook));
    if (game)
        pad_.feed(mixer_,
                  invertY(Vec2(kPadLookPerSecond * o.lookSensitivity(LookDevice::Controller, scoped)), o.invertLook),
                  dt);
    else if (pad_.held("B") || pad_.held("Start"))
        mixer_.hold(InputNames::kCancel);
    navigateMenus();
    // Comes last, after the pointers, keys and pad have all added their share of this frame.
    mixer_.commit();
}

}  // namespace o17
