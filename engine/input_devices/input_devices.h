// SPDX-License-Identifier: MIT
// Every input device of the window in one place: SDL events go in (touch, mouse, keyboard, game
// controllers), and once a frame the virtual input gets what they ask for.
#pragma once

#include "engine/input_devices/device_attention.h"
#include "engine/input_devices/gamepad.h"
#include "engine/input_devices/input_mixer.h"
#include "engine/input_devices/keyboard_mouse.h"
#include "engine/input_devices/menu_navigator.h"
#include "engine/input_devices/pointer_router.h"
#include "engine/settings/key_bindings.h"

#include <functional>

union SDL_Event;

namespace o17 {

class TouchControl;

class InputDevices {
public:
    static InputDevices& get();
    InputDevices();

    /// One SDL event. `uiWantsPointer` / `uiWantsKeys`: an immediate-mode panel (settings) has the
    /// pointer or the keyboard, so the game does not get them.
    void handleEvent(const SDL_Event& e, bool uiWantsPointer, bool uiWantsKeys);
    /// Feeds the virtual input for the next frame; `dt` is the real frame time.
    void update(float dt);
    /// A full-screen panel drawn over the game (the ads panel) that may take a pointer going down
    /// at a screen point before the game sees it; it returns true when it took the pointer.
    void setPointerOverlay(std::function<bool(Vec2)> takesPointer) { overlayTakesPointer_ = std::move(takesPointer); }
    /// Lets go of everything (focus lost): held controls, keys, the mouse capture (a click into
    /// the view takes it again).
    void releaseAll();
    /// The window's own play (on) or a scenario's and a test's (off, the default): on, the mouse is
    /// captured whenever the game screen is up with nothing over it and the keyboard and mouse are
    /// in use, and the touch controls show only while touch is in use. The device assumed before
    /// any input is touch on a machine with a touchscreen, else the keyboard and mouse.
    void followAttention(bool on);
    const DeviceAttention& attention() const { return attention_; }
    /// The drawer tells, once a frame, whether the sniper scope is up: the touch controls but fire
    /// and zoom hide under it (those two too unless touch is in use).
    void setScopeUp(bool up) { scopeUp_ = up; }
    bool scopeUp() const { return scopeUp_; }
    /// How much of `control` shows now, 0..1 (times the players' touch opacity when drawn). A
    /// control at 0 takes no finger: a touch there turns the view.
    float touchControlVisibility(const TouchControl& control) const;

    PointerRouter& pointers() { return pointers_; }
    KeyboardMouse& keyboardMouse() { return keys_; }
    Gamepad& gamepad() { return pad_; }
    MenuNavigator& navigator() { return navigator_; }
    /// The menu focus is drawn while the controller or the keys drive the menus.
    bool showFocus() const { return showFocus_; }
    /// True while an on-screen touch control is shown: the game screen (look, fire), not a menu.
    static bool gameScreenShown();
    /// Asks for the next key press (or, for `BindingDevice::Pad`, the next controller button or
    /// trigger pull) to be reported instead of used: rebinding. Escape on the keyboard ends the
    /// wait with "Escape". "" until then.
    void listenFor(BindingDevice device) {
        listening_ = device == BindingDevice::Keys;
        listeningPad_ = device == BindingDevice::Pad;
        heardKey_.clear();
    }
    bool listening() const { return listening_ || listeningPad_; }
    std::string takeHeardKey();

private:
    void handleMouse(const SDL_Event& e, bool uiWantsPointer);
    void handleKey(const SDL_Event& e, bool uiWantsKeys);
    void handleController(const SDL_Event& e);
    /// While waiting for a controller button to bind: takes `name` and ends the wait.
    bool hearPad(const char* name);
    void setCaptured(bool on);
    /// A left click at `p` that puts the mouse look on instead of reaching the game: into the
    /// free view of the game screen, or onto a touch control that is hidden.
    bool clickTakesLook(Vec2 p) const;
    void toggleLook();
    void navigateMenus();
    bool overlayTakes(Vec2 p) const { return overlayTakesPointer_ && overlayTakesPointer_(p); }

    InputMixer mixer_;
    PointerRouter pointers_;
    KeyboardMouse keys_;
    Gamepad pad_;
    MenuNavigator navigator_;
    DeviceAttention attention_;
    bool followsAttention_ = false;
    bool scopeUp_ = false;
    bool showFocus_ = false;
    bool listening_ = false;
    bool listeningPad_ = false;
    std::string heardKey_;
    Vec2 keyNavigation_{0, 0};
    bool keySubmit_ = false;
    std::function<bool(Vec2)> overlayTakesPointer_;
};

}  // namespace o17
