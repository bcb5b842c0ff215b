// SPDX-License-Identifier: MIT
// Implements the render scale governor: the size the 3D view is drawn at, kept inside the budget.
#include "engine/window/render_scale_governor.h"

#include <algorithm>

namespace o17 {

float RenderScaleGovernor::onFrame(double workMs, float scale, float top) {
    top = std::clamp(top, kMin, kMax);
    scale = std::min(scale, top);
    if (undoTrial_) {
        undoTrial_ = false;
        return std::min(top, scale + kStep);
    }
    if (warmUp_ > 0) {
        --warmUp_;
        return scale;
    }
    recent_.push_back(workMs);
    // While a step down is on trial only 10 frames are gathered, so the median is the sixth
    // smallest.
    size_t judged = steppedDown_ ? kTrialWindow : kWindow;
    if (recent_.size() < judged) return scale;
    std::nth_element(recent_.begin(), recent_.begin() + static_cast<long>(judged / 2), recent_.end());
    double median = recent_[judged / 2];
    recent_.clear();
    if (steppedDown_) {
        steppedDown_ = false;
        // The smaller view must save at least a tenth: from 20 ms, a trial median of 18.5 is over
        // 18 and is undone.
        if (median > workBeforeStep_ * 0.9) {
            holdOff_ = kPatience;
            failedAt_ = workBeforeStep_;
            return std::min(top, scale + kStep);
        }
        failedAt_ = 0;
    }
    // Counts judged windows, not frames, and holds back steps up as well as down.
    if (holdOff_ > 0) {
        --holdOff_;
        return scale;
    }
    // After a failure at 20 ms, only a median over 24 ms allows another try.
    bool worthATry = failedAt_ <= 0 || median > failedAt_ * kHeavier;
    if (median > kBudgetMs && scale > kMin + 1e-4f && worthATry) {
        workBeforeStep_ = median;
        steppedDown_ = true;
        return std::max(kMin, scale - kStep);
    }
    // Medians between kRoomMs and kBudgetMs change nothing, which keeps the scale from swinging to
    // and fro.
    if (median < kRoomMs && scale < top - 1e-4f) return std::min(top, scale + kStep);
    return scale;
}

void RenderScaleGovernor::sceneChanged() {
    recent_.clear();
    warmUp_ = kWindow;
    // Must be read before steppedDown_ is cleared, or the unjudged step would stay.
    undoTrial_ = steppedDown_;
    steppedDown_ = false;
}

}  // namespace o17
