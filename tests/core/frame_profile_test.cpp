// SPDX-License-Identifier: MIT
// Tests the frame profile: its timed parts, their history and the summary report.
#include "engine/core/frame_profile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace o17 {
namespace {

/// The report's line of `name`, or "" when it has none.
std::string lineOf(const std::string& report, const std::string& name) {
    std::istringstream in(report);
    // The added space keeps a name from matching a longer one that merely begins with it.
    for (std::string l; std::getline(in, l);)
        if (l.rfind(name + " ", 0) == 0) return l;
    return "";
}

class FrameProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile.clear();
        profile.setRecording(true);
    }
    void TearDown() override {
        profile.setRecording(false);
        profile.clear();
    }
    /// One frame of `frameMs` with the given AI, UI layout and drawing times.
    void frame(double frameMs, double ai, double ui, double draw) {
        profile.beginFrame();
        profile.add(FrameFigure::Ai, ai);
        profile.add(FrameFigure::UiLayout, ui);
        profile.add(FrameFigure::Drawing, draw);
        profile.endFrame(frameMs);
    }
    FrameProfile& profile = FrameProfile::get();
};

TEST_F(FrameProfileTest, FiguresInOrderWithMeanMedianAndP99) {
    // 100 frames of 1..100 ms: mean 50.5, median 51 (nearest rank), p99 99.
    for (int i = 1; i <= 100; ++i) frame(i, i * 0.5, 0.0, 0.0);
    // 100 frames over 2.0 seconds give 50.0 fps; the frame times themselves play no part.
    std::string r = profile.report(2.0);
    EXPECT_EQ(lineOf(r, "frame"), "frame  mean 50.500 ms  median 51.000 ms  p99 99.000 ms");
    EXPECT_EQ(lineOf(r, "ai"), "ai  mean 25.250 ms  median 25.500 ms  p99 49.500 ms");
    EXPECT_EQ(lineOf(r, "fps"), "fps 50.0");
    const char* order[] = {"simulation", "ai", "navigation", "physics", "ui-layout", "drawing", "frame", "fps"};
    size_t at = 0;
    for (const char* name : order) {
        // Each search starts where the last name was found, so a name out of order is missed.
        size_t found = r.find(std::string(name) + " ", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
}

TEST_F(FrameProfileTest, SimulationLeavesOutUiLayoutAndDrawingFrameByFrame) {
    frame(10.0, 1.0, 2.0, 5.0);
    frame(20.0, 1.0, 3.0, 4.0);
    // 10 - 2 - 5 = 3 and 20 - 3 - 4 = 13: AI time stays in, and the median of two is the upper.
    EXPECT_EQ(lineOf(profile.report(1.0), "simulation"), "simulation  mean 8.000 ms  median 13.000 ms  p99 13.000 ms");
}

TEST_F(FrameProfileTest, NotRecordingKeepsNoHistoryAndAnEmptyRunReportsZeros) {
    profile.setRecording(false);
    frame(10.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(profile.frames(), 0u);
    std::string r = profile.report(0.0);
    EXPECT_EQ(lineOf(r, "frame"), "frame  mean 0.000 ms  median 0.000 ms  p99 0.000 ms");
    EXPECT_EQ(lineOf(r, "fps"), "fps 0.0");
}

}  // namespace
}  // namespace o17
