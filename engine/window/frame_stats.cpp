// SPDX-License-Identifier: MIT
// Implements the window's frame timings and their split between simulation, 3D and UI.
#include "engine/window/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace o17 {
namespace {
// Keeps the latest frame timings in a fixed-size ring and reduces them to medians, which a few
// slow frames barely shift. `record` fills the ring, `median` copies each part into its own list
// for `medianOf`, and `summary` formats the result.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(mid), v.end());
    double upper = v[mid];
    if (v.size() % 2 == 1) return upper;
    // `nth_element` leaves nothing larger before `mid`, so the largest there is the lower middle
    // value: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
    return (upper + *std::max_element(v.begin(), v.begin() + static_cast<long>(mid))) / 2.0;
}
}  // namespace

void FrameStats::record(const FrameTiming& t) {
    if (capacity_ == 0) return;
    if (frames_.size() < capacity_) {
        frames_.push_back(t);
    } else {
        frames_[next_] = t;
    }
    // Once the ring is full, `next_` is the oldest frame.
    next_ = (next_ + 1) % capacity_;
}

FrameTiming FrameStats::median() const {
    std::vector<double> sim, draw, ui, total;
    for (const FrameTiming& f : frames_) {
        sim.push_back(f.simulationMs);
        draw.push_back(f.drawMs);
        ui.push_back(f.uiMs);
        total.push_back(f.totalMs);
    }
    return {medianOf(sim), medianOf(draw), medianOf(ui), medianOf(total)};
}

std::string FrameStats::summary() const {
    FrameTiming m = median();
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "median frame %.2f ms (%.0f fps): simulation %.2f, draw %.2f, UI %.2f ms over %zu frames", m.totalMs,
                  m.totalMs > 0 ? 1000.0 / m.totalMs : 0.0, m.simulationMs, m.drawMs, m.uiMs, frames_.size());
    return buf;
}

}  // namespace o17
