// SPDX-License-Identifier: MIT
// How long the parts of a frame take: the engine times physics, navigation, the UI layout and the
// drawing itself; game code times its own heavy parts (the NPC AI) with a `TimedSection`. The
// figures of each frame are kept when `--stats` asks for them and printed at exit.
#pragma once

#include <cstdint>

namespace o17 {

/// The parts of a frame that are timed on their own (the whole frame is timed by the engine).
enum class FrameFigure : uint8_t { Ai, Navigation, Physics, UiLayout, Drawing, Count };

/// Adds the time from its construction to its destruction to `figure` of the current frame.
/// Sections of one figure may follow each other but should not nest.
class TimedSection {
public:
    explicit TimedSection(FrameFigure figure);
    ~TimedSection();
    TimedSection(const TimedSection&) = delete;
    TimedSection& operator=(const TimedSection&) = delete;

private:
    FrameFigure figure_;
    int64_t startNs_;
};

}  // namespace o17
