// SPDX-License-Identifier: MIT
// Decides the size the 3D view is drawn at: a step smaller while frames run over the 60 Hz budget,
// a step back up when there is room again, and back to where it was when a smaller view did not
// make the frames faster, because shading pixels was not what took the time. It tries again only
// after a wait and once the frames have grown heavier than they were then: each try costs a window
// of slower frames (a smaller view is stretched by a pass of its own). A scene's first window of
// frames is not judged: it carries the loading and the rasteriser's first compilations, and a try
// made on them would only add slow frames to a start that is slow already.
#pragma once

#include <cstddef>
#include <vector>

namespace o17 {

class RenderScaleGovernor {
public:
    static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.1f;
    static constexpr size_t kWindow = 30;  ///< frames judged together (by their median)
    /// Frames a step down is judged by: a step that does not pay is undone after these, so a try
    /// costs a third of a window of slower frames, not a whole one.
    static constexpr size_t kTrialWindow = 10;
    static constexpr int kPatience = 20;   ///< windows to wait after a step that did not help
    static constexpr double kHeavier = 1.2;  ///< how much heavier frames must be to try that step again
    static constexpr double kBudgetMs = 1000.0 / 60.0, kRoomMs = 12.0;

    /// Takes one frame's work time (ms, the wait for the display left out) and returns the scale
    /// to draw at from now on, never above `top` (the graphics preset's scale).
    float onFrame(double workMs, float scale, float top = kMax);
    /// A new scene began: the frames gathered so far no longer tell anything, the next window is
    /// left unjudged, and a step being tried is undone at the next frame.
    void sceneChanged();

private:
    std::vector<double> recent_;
    size_t warmUp_ = kWindow;  ///< frames still to pass unjudged
    bool undoTrial_ = false;
    bool steppedDown_ = false;
    double workBeforeStep_ = 0;
    int holdOff_ = 0;
    double failedAt_ = 0;  ///< the frames' median when the last step down did not help (0: none did)
};

}  // namespace o17
