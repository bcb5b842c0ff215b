// Decides the size the 3D view is drawn at: a step smaller while frames run over the 60 Hz budget,
// a step back up when there is room again, and back to where it was (then a long wait) when a
// smaller view did not make the frames faster, because shading pixels was not what took the time.
#pragma once

#include <cstddef>
#include <vector>

namespace o17 {

class RenderScaleGovernor {
public:
    static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.1f;
    static constexpr size_t kWindow = 30;  ///< frames judged together (by their median)
    static constexpr int kPatience = 20;   ///< windows to wait after a step that did not help
    static constexpr double kBudgetMs = 1000.0 / 60.0, kRoomMs = 12.0;

    /// Takes one frame's work time (ms, the wait for the display left out) and returns the scale
    /// to draw at from now on, never above `top` (the graphics preset's scale).
    float onFrame(double workMs, float scale, float top = kMax);

private:
    std::vector<double> recent_;
    bool steppedDown_ = false;
    double workBeforeStep_ = 0;
    int holdOff_ = 0;
};

}  // namespace o17
