// SPDX-License-Identifier: MIT
// Implements the debug drawing of platform/debug_draw.h, collected during a frame for the window.
#include "engine/core/debug_draw.h"

namespace o17::DebugDraw {
namespace {

// Collects debug lines and labels in one shared state for the window to draw. line() and label()
// keep what they are given only while drawing is both enabled and presenting, so callers need not
// check first. The lists grow until clear() empties them, which has to happen after each drawn
// frame.
struct State {
    bool enabled = false;
    bool presenting = false;
    std::vector<Line> lines;
    std::vector<Label> labels;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool active() { return state().enabled && state().presenting; }
void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }
void setPresenting(bool on) {
    state().presenting = on;
    // Nothing will draw what is left, so it must not turn up when presenting starts again.
    if (!on) clear();
}

void line(const Vec3& a, const Vec3& b, const Vec4& color) {
    if (active()) state().lines.push_back({a, b, color});
}

void cross(const Vec3& at, float size, const Vec4& color) {
    // A size of 2 reaches 1 to either side of the point on each axis.
    float h = 0.5f * size;
    line(at - Vec3(h, 0, 0), at + Vec3(h, 0, 0), color);
    line(at - Vec3(0, h, 0), at + Vec3(0, h, 0), color);
    line(at - Vec3(0, 0, h), at + Vec3(0, 0, h), color);
}

void label(const Vec3& at, const std::string& text, const Vec4& color) {
    if (active()) state().labels.push_back({at, text, color});
}

const std::vector<Line>& lines() { return state().lines; }
const std::vector<Label>& labels() { return state().labels; }

void clear() {
    state().lines.clear();
    state().labels.clear();
}

}  // namespace o17::DebugDraw
