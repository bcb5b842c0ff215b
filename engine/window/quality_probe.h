// SPDX-License-Identifier: MIT
// Picks the graphics preset on the first start from the work of the first frames that draw a 3D
// view, at the medium preset. Menus and splash screens are left out: they are a backdrop and a
// few buttons, and a probe that timed them chose high on any machine. So are a scene's first 30
// frames, which carry its loading and the rasteriser's first compilations.
#pragma once

#include "engine/settings/player_options.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace o17 {

class QualityProbe {
public:
    static constexpr size_t kFrames = 120;                    ///< frames of a 3D view timed
    static constexpr size_t kWarmUp = 30;                     ///< a scene's first frames, not timed
    static constexpr double kHighMs = 8.0, kMediumMs = 15.0;  ///< medians below which they are chosen

    /// Takes one frame's work (ms) and whether it drew a 3D view; returns the preset once enough
    /// frames were timed, and nothing before and after.
    std::optional<GraphicsQuality> onFrame(double workMs, bool viewDrawn);
    void sceneChanged() { warmUp_ = kWarmUp; }
    bool done() const { return done_; }
    /// The median of the frames timed (for the log).
    double medianMs() const { return median_; }

private:
    std::vector<double> frames_;
    size_t warmUp_ = kWarmUp;
    bool done_ = false;
    double median_ = 0;
};

}  // namespace o17
