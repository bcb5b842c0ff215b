// SPDX-License-Identifier: MIT
// Implements the game controller as the player's controller, in play and in menus.
#include "engine/input_devices/gamepad.h"

#include "engine/settings/key_bindings.h"
#include "platform/input_names.h"

#include <cmath>

namespace o17 {
namespace {

namespace N = InputNames;

constexpr float kTriggerDown = 0.5f;
/// A stick flick for menus: past this, then back under the release mark.
constexpr float kFlickOn = 0.6f, kFlickOff = 0.3f;

/// Start always pauses and goes back; it cannot be bound.
constexpr const char* kPauseButton = "Start";

/// Camera zoom of the d-pad while Back is held: scroll-axis units per second (the camera moves 5 m
/// per unit, so a second of d-pad is about 5 m).
constexpr float kZoomPerSecond = 1.0f;

bool isZoomPad(const std::string& name) { return name == "DpadUp" || name == "DpadDown"; }

Vec2 dpadDirection(const std::string& name) {
    if (name == "DpadUp") return {0, 1};
    if (name == "DpadDown") return {0, -1};
    if (name == "DpadLeft") return {-1, 0};
    if (name == "DpadRight") return {1, 0};
    return {0, 0};
}

}  // namespace

void Gamepad::buttonDown(const std::string& name) {
    used_ = true;
    held_.insert(name);
    tapped_.insert(name);
    Vec2 d = dpadDirection(name);
    if (d.x != 0.0f || d.y != 0.0f) pending_.direction = d;
    if (name == "A") pending_.submit = true;
    if (name == "B" || name == "Start") pending_.back = true;
}

void Gamepad::buttonUp(const std::string& name) { held_.erase(name); }

void Gamepad::setAxis(Axis axis, float value) {
    axes_[static_cast<int>(axis)] = value;
    if (std::fabs(value) > deadZone_) used_ = true;
    if (axis != Axis::LeftX && axis != Axis::LeftY) return;
    Vec2 stick{axes_[0], -axes_[1]};
    float len = glm::length(stick);
    if (!stickFlicked_ && len > kFlickOn) {
        stickFlicked_ = true;
        pending_.direction =
            std::fabs(stick.x) > std::fabs(stick.y) ? Vec2(stick.x > 0 ? 1 : -1, 0) : Vec2(0, stick.y > 0 ? 1 : -1);
    } else if (stickFlicked_ && len < kFlickOff) {
        stickFlicked_ = false;
    }
}

void Gamepad::releaseAll() {
    held_.clear();
    tapped_.clear();
    for (float& a : axes_) a = 0.0f;
    pending_ = {};
    stickFlicked_ = false;
}

Vec2 Gamepad::deadZone(Vec2 stick) const {
    float len = glm::length(stick);
    if (len < deadZone_ || len <= 0.0f) return {0, 0};
    float scaled = std::fmin(1.0f, (len - deadZone_) / (1.0f - deadZone_));
    return stick / len * scaled;
}

bool Gamepad::down(const std::string& name) const {
    if (name == "RightTrigger") return axes_[static_cast<int>(Axis::TriggerRight)] > kTriggerDown;
    if (name == "LeftTrigger") return axes_[static_cast<int>(Axis::TriggerLeft)] > kTriggerDown;
    return held(name) || tapped_.count(name) != 0;
}

void Gamepad::feed(InputMixer& mixer, Vec2 lookPerSecond, float dt) {
    // While the camera button is held, the d-pad's up and down zoom the camera instead of what
    // they are bound to.
    const KeyBinding* camera = KeyBindings::get().find("CameraToggle");
    bool zooming = camera && !camera->pad.empty() && down(camera->pad);
    for (const KeyBinding& b : KeyBindings::get().bindings())
        if (b.kind == KeyBinding::Kind::Button && !b.pad.empty() && down(b.pad) && !(zooming && isZoomPad(b.pad)))
            mixer.hold(b.input);
    if (down(kPauseButton)) mixer.hold(N::kCancel);
    if (zooming) {
        float zoom = (held("DpadUp") ? 1.0f : 0.0f) - (held("DpadDown") ? 1.0f : 0.0f);
        if (zoom != 0.0f) mixer.addAxis(N::kScroll, zoom * kZoomPerSecond * dt);
    }
    Vec2 move = deadZone({axes_[0], -axes_[1]});
    if (move.x != 0.0f) mixer.addAxis(N::kHorizontal, move.x);
    if (move.y != 0.0f) mixer.addAxis(N::kVertical, move.y);
    Vec2 look = deadZone({axes_[2], -axes_[3]});
    if (look.x != 0.0f) mixer.addAxis(N::kLookX, look.x * lookPerSecond.x * dt);
    if (look.y != 0.0f) mixer.addAxis(N::kLookY, look.y * lookPerSecond.y * dt);
    tapped_.clear();
}

Gamepad::Navigation Gamepad::takeNavigation() {
    Navigation n = pending_;
    pending_ = {};
    return n;
}

bool Gamepad::takeUsed() {
    bool u = used_;
    used_ = false;
    return u;
}

}  // namespace o17
