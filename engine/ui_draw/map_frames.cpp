// SPDX-License-Identifier: MIT
// Implements the map frames of platform/hud.h: the squares the maps show in this frame's GUI pass.
#include "platform/hud.h"

#include "platform/time.h"

namespace o17::MapFrames {
namespace {

/// The squares shown so far and the frame they belong to. Kept only for one frame, so a run
/// without a window (nothing draws them) holds no more than a frame's worth.
struct Shown {
    long frame = -1;
    std::vector<GuiRect> areas;
};

Shown& current() {
    static Shown shown;
    if (shown.frame != Time::frameCount()) {
        shown.frame = Time::frameCount();
        shown.areas.clear();
    }
    return shown;
}

}  // namespace

void show(const GuiRect& area) { current().areas.push_back(area); }

const std::vector<GuiRect>& thisFrame() { return current().areas; }

}  // namespace o17::MapFrames
