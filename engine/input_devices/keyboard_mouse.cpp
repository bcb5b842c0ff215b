// SPDX-License-Identifier: MIT
// Implements the keyboard and the mouse as the player's controller.
#include "engine/input_devices/keyboard_mouse.h"

#include "engine/settings/key_bindings.h"
#include "platform/input_names.h"

namespace o17 {
namespace {

namespace N = InputNames;

/// The wheel axis: one notch is a tenth.
constexpr float kScrollPerNotch = 0.1f;

bool isMouseButton(const std::string& key) { return key.rfind("Mouse ", 0) == 0; }

/// The arrow keys always move as well, whatever WASD is bound to.
struct ArrowKey {
    const char* key;
    const char* axis;
    float value;
};
const ArrowKey kArrows[] = {
    {"Up", N::kVertical, 1.0f},
    {"Down", N::kVertical, -1.0f},
    {"Left", N::kHorizontal, -1.0f},
    {"Right", N::kHorizontal, 1.0f},
};

}  // namespace

void KeyboardMouse::keyDown(const std::string& keyName) {
    held_.insert(keyName);
    tapped_.insert(keyName);
}

void KeyboardMouse::keyUp(const std::string& keyName) { held_.erase(keyName); }

void KeyboardMouse::mouseMotion(float dx, float dy) {
    if (captured_) motion_ += Vec2(dx, dy);
}

void KeyboardMouse::wheel(float notches) { wheel_ += notches; }

void KeyboardMouse::releaseAll() {
    held_.clear();
    tapped_.clear();
    motion_ = {0, 0};
    wheel_ = 0.0f;
}

void KeyboardMouse::feed(InputMixer& mixer, Vec2 lookPerCount) {
    for (const KeyBinding& b : KeyBindings::get().bindings()) {
        // Mouse buttons fire and aim only while the mouse is captured; otherwise it is a finger.
        if (!down(b.key) || (isMouseButton(b.key) && !captured_)) continue;
        switch (b.kind) {
            case KeyBinding::Kind::Button:
                mixer.hold(b.input);
                break;
            case KeyBinding::Kind::AxisPlus:
                mixer.addAxis(b.input, 1.0f);
                break;
            case KeyBinding::Kind::AxisMinus:
                mixer.addAxis(b.input, -1.0f);
                break;
        }
    }
    for (const ArrowKey& a : kArrows)
        if (down(a.key)) mixer.addAxis(a.axis, a.value);
    for (char d = '0'; d <= '9'; ++d)
        if (down(std::string(1, d))) mixer.hold(std::string("Alpha") + d);
    if (down("Escape")) mixer.hold(N::kCancel);
    if (motion_.x != 0.0f || motion_.y != 0.0f) {
        // Screen y grows downwards; look up is positive.
        mixer.addAxis(N::kLookX, motion_.x * lookPerCount.x);
        mixer.addAxis(N::kLookY, -motion_.y * lookPerCount.y);
    }
    if (wheel_ != 0.0f) {
        mixer.addAxis(N::kScroll, wheel_ * kScrollPerNotch);
        // While the camera toggle is held the wheel zooms the orbit; otherwise it changes weapon.
        const KeyBinding* toggle = KeyBindings::get().find("CameraToggle");
        if (!(toggle && held(toggle->key))) mixer.tap(N::kWeaponChange);
    }
    motion_ = {0, 0};
    wheel_ = 0.0f;
    tapped_.clear();
}

}  // namespace o17
