// SPDX-License-Identifier: MIT
// Implements device attention: the device in use now, the mouse capture and the touch controls' fade.
#include "engine/input_devices/device_attention.h"

#include <algorithm>

namespace o17 {
namespace {

/// The touch controls fade in or out over this many real seconds.
constexpr float kFadeSeconds = 0.25f;

}  // namespace

void DeviceAttention::reset(InputDevice assumed) {
    last_ = assumed;
    released_ = false;
    wasPlaying_ = false;
    touchVisibility_ = assumed == InputDevice::Touch ? 1.0f : 0.0f;
}

bool DeviceAttention::wantsCapture(bool playing) {
    // Play beginning or resuming (START, the pause menu closed) has the player's attention again.
    if (playing && !wasPlaying_) released_ = false;
    wasPlaying_ = playing;
    return playing && !released_ && last_ == InputDevice::KeyboardMouse;
}

void DeviceAttention::fade(float dt) {
    float target = touchInUse() ? 1.0f : 0.0f;
    float step = std::max(0.0f, dt) / kFadeSeconds;
    touchVisibility_ = target > touchVisibility_ ? std::min(target, touchVisibility_ + step)
                                                 : std::max(target, touchVisibility_ - step);
}

}  // namespace o17
