// SPDX-License-Identifier: MIT
// Implements the input mixer: what every device asks of the virtual input in one frame, handed over once.
#include "engine/input_devices/input_mixer.h"

#include "platform/input.h"
#include "platform/input_names.h"

#include <algorithm>

namespace o17 {
namespace {
// Only these axes are clamped in commit: the Up key's 1 plus a touch stick's 0.6 sums to 1.6 and
// goes out as 1. Look and scroll sums pass unbounded.
bool isMovementAxis(const std::string& axis) {
    return axis == InputNames::kHorizontal || axis == InputNames::kVertical;
}
}  // namespace

void InputMixer::hold(const std::string& button) { holding_.insert(button); }

void InputMixer::tap(const std::string& button) { taps_.insert(button); }

void InputMixer::addAxis(const std::string& axis, float value) { axes_[axis] += value; }

void InputMixer::commit() {
    for (const std::string& b : committed_)
        if (!holding_.count(b)) Input::release(b);
    for (const std::string& b : holding_)
        if (!committed_.count(b)) Input::press(b);
    // A tap is dropped when the button is held now or was held last frame, since it is already
    // down or has just been released above.
    for (const std::string& b : taps_)
        if (!holding_.count(b) && !committed_.count(b)) Input::tap(b);
    for (auto& [axis, value] : axes_) {
        float v = isMovementAxis(axis) ? std::clamp(value, -1.0f, 1.0f) : value;
        auto last = committedAxes_.find(axis);
        if (last == committedAxes_.end() || last->second != v) Input::setAxis(axis, v);
        // Keeps the clamped value, so next frame's comparison is against what was really sent.
        value = v;
    }
    for (auto& [axis, value] : committedAxes_)
        if (!axes_.count(axis) && value != 0.0f) Input::setAxis(axis, 0.0f);
    // This frame's holds become the baseline for the next commit; the old set swapped in must then
    // be cleared.
    committed_.swap(holding_);
    holding_.clear();
    taps_.clear();
    committedAxes_.swap(axes_);
    axes_.clear();
}

void InputMixer::releaseAll() {
    holding_.clear();
    taps_.clear();
    axes_.clear();
    commit();
}

}  // namespace o17
