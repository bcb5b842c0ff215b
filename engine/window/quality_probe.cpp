// SPDX-License-Identifier: MIT
// Implements the first start's choice of graphics preset from the first 3D frames' work.
#include "engine/window/quality_probe.h"

#include <algorithm>

namespace o17 {

std::optional<GraphicsQuality> QualityProbe::onFrame(double workMs, bool viewDrawn) {
    if (done_ || !viewDrawn) return std::nullopt;
    if (warmUp_ > 0) {
        --warmUp_;
        return std::nullopt;
    }
    frames_.push_back(workMs);
    if (frames_.size() < kFrames) return std::nullopt;
    std::nth_element(frames_.begin(), frames_.begin() + static_cast<long>(kFrames / 2), frames_.end());
    median_ = frames_[kFrames / 2];
    done_ = true;
    frames_.clear();
    // The frames ran at the medium preset: a machine with room to spare gets the high one.
    if (median_ < kHighMs) return GraphicsQuality::High;
    return median_ < kMediumMs ? GraphicsQuality::Medium : GraphicsQuality::Low;
}

}  // namespace o17
