// SPDX-License-Identifier: MIT
// Engine-internal: the timed parts of every frame (`platform/frame_timing.h`) and, while recording,
// the history of each figure, summarised at exit as mean, median and 99th percentile (`--stats`).
#pragma once

#include "platform/frame_timing.h"

#include <array>
#include <string>
#include <vector>

namespace o17 {

class FrameProfile {
public:
    static FrameProfile& get();

    /// Starts keeping every frame's figures (off: only the current frame's are summed).
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    void beginFrame();
    void add(FrameFigure figure, double ms) { current_[static_cast<size_t>(figure)] += ms; }
    /// Ends the frame whose work took `frameMs` in all.
    void endFrame(double frameMs);
    double current(FrameFigure figure) const { return current_[static_cast<size_t>(figure)]; }
    size_t frames() const { return frameMs_.size(); }
    /// One line per figure, "NAME  mean X ms  median Y ms  p99 Z ms", then "fps N" for a run of
    /// `wallSeconds` (the loop's real time, waits included).
    std::string report(double wallSeconds) const;
    void clear();

private:
    bool recording_ = false;
    std::array<double, static_cast<size_t>(FrameFigure::Count)> current_{};
    std::array<std::vector<float>, static_cast<size_t>(FrameFigure::Count)> history_;
    std::vector<float> frameMs_;
};

/// Nanoseconds of a steady clock.
int64_t steadyNowNs();

}  // namespace o17
