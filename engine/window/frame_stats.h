// SPDX-License-Identifier: MIT
// Frame timings of the window: each frame's whole time and its split between the simulation
// (the game's hooks, physics, routines), the 3D drawing and the UI. The F3 overlay shows them and
// the window bench reads the medians.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace o17 {

struct FrameTiming {
    double simulationMs = 0, drawMs = 0, uiMs = 0, totalMs = 0;
};

class FrameStats {
public:
    explicit FrameStats(size_t capacity = 600) : capacity_(capacity) {}

    void record(const FrameTiming& t);
    size_t count() const { return frames_.size(); }
    /// Median of each part over the frames kept (the last `capacity`); zeros when none.
    FrameTiming median() const;
    /// "median frame 12.3 ms (81 fps): simulation 4.0, draw 6.1, UI 1.2 ms over 600 frames"
    std::string summary() const;
    void clear() {
        frames_.clear();
        next_ = 0;
    }

private:
    size_t capacity_;
    size_t next_ = 0;
    std::vector<FrameTiming> frames_;
};

}  // namespace o17
