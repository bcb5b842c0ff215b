// SPDX-License-Identifier: MIT
// Implements the frame profile: the timed parts of every frame and, while recording, their history.
#include "engine/core/frame_profile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace o17 {
namespace {

// Adds up the time spent in each part of a frame and turns the recorded frames into a text report.
// A TimedSection measures its own lifetime and adds it to the shared FrameProfile. beginFrame()
// zeroes the sums, and endFrame() appends them to the histories while recording is on.
struct Summary {
    double mean = 0, median = 0, p99 = 0;
};

/// The value at `share` of the sorted list (nearest rank).
double rank(const std::vector<float>& sorted, double share) {
    // Adding 0.5 rounds to the nearest index: for 4 values the median is 0.5 * 3 + 0.5 = 2, the
    // third value. The list must not be empty, or size() - 1 would wrap around.
    size_t i = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

// Takes a copy because it sorts, while the histories must stay in frame order.
Summary summarise(std::vector<float> v) {
    if (v.empty()) return {};
    double sum = 0;
    for (float x : v) sum += x;
    std::sort(v.begin(), v.end());
    return {sum / static_cast<double>(v.size()), rank(v, 0.5), rank(v, 0.99)};
}

std::string line(const char* name, const Summary& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s  mean %.3f ms  median %.3f ms  p99 %.3f ms\n", name, s.mean, s.median, s.p99);
    return buf;
}

}  // namespace

int64_t steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TimedSection::TimedSection(FrameFigure figure) : figure_(figure), startNs_(steadyNowNs()) {}

// Nanoseconds over 1e6 are milliseconds. Sections with the same figure add up within a frame.
TimedSection::~TimedSection() { FrameProfile::get().add(figure_, static_cast<double>(steadyNowNs() - startNs_) / 1e6); }

FrameProfile& FrameProfile::get() {
    static FrameProfile profile;
    return profile;
}

void FrameProfile::beginFrame() { current_.fill(0.0); }

void FrameProfile::endFrame(double frameMs) {
    if (!recording_) return;
    // Each history grows by one value together with frameMs_, so the same index means the same
    // frame everywhere; report() relies on this.
    for (size_t i = 0; i < current_.size(); ++i) history_[i].push_back(static_cast<float>(current_[i]));
    frameMs_.push_back(static_cast<float>(frameMs));
}

std::string FrameProfile::report(double wallSeconds) const {
    auto figure = [&](FrameFigure f) -> const std::vector<float>& { return history_[static_cast<size_t>(f)]; };
    // The simulation is the frame without the UI layout and the drawing.
    std::vector<float> simulation(frameMs_);
    for (size_t i = 0; i < simulation.size(); ++i)
        simulation[i] -= figure(FrameFigure::UiLayout)[i] + figure(FrameFigure::Drawing)[i];
    std::string out = line("simulation", summarise(simulation));
    out += line("ai", summarise(figure(FrameFigure::Ai)));
    out += line("navigation", summarise(figure(FrameFigure::Navigation)));
    out += line("physics", summarise(figure(FrameFigure::Physics)));
    out += line("ui-layout", summarise(figure(FrameFigure::UiLayout)));
    out += line("drawing", summarise(figure(FrameFigure::Drawing)));
    out += line("frame", summarise(frameMs_));
    char buf[64];
    // 600 frames in 10 seconds give 60; a run without a duration gives 0.
    double fps = wallSeconds > 0 ? static_cast<double>(frameMs_.size()) / wallSeconds : 0.0;
    std::snprintf(buf, sizeof buf, "fps %.1f\n", fps);
    return out + buf;
}

// Recording stays on or off as it was.
void FrameProfile::clear() {
    for (auto& h : history_) h.clear();
    frameMs_.clear();
    current_.fill(0.0);
}

}  // namespace o17
