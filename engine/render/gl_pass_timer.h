// SPDX-License-Identifier: MIT
// How long the GPU spent on each pass of a frame, from timer queries. A query's answer comes a
// frame or two late, so each pass keeps a ring of queries and reports the newest one that is done;
// asking never stalls the frame. The answers also add up, for a pass's mean time per frame over
// a measured stretch (a pass that runs only on some frames, like a shadow map redraw, counts
// for what it costs the frames on average).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace o17 {

class GlPassTimer {
public:
    struct Pass {
        std::string name;
        double ms = 0;       ///< the last answered frame's time
        double totalMs = 0;  ///< the answers since `restartTotals`
    };

    /// Makes the queries (with a current context); false when the driver has no timer queries,
    /// and then every call below does nothing.
    bool init();
    void release();
    /// Starts timing `name` (a pass not seen before is added); one pass at a time.
    void begin(const char* name);
    void end();
    /// Moves to the next frame's queries and collects the answers that have come.
    void nextFrame();
    const std::vector<Pass>& passes() const { return passes_; }
    /// Starts adding up the answers afresh.
    void restartTotals();
    /// Frames moved through since `restartTotals`.
    int framesTotalled() const { return framesTotalled_; }

private:
    static constexpr int kRing = 3;
    struct Slot {
        std::array<unsigned, kRing> queries{};
        std::array<bool, kRing> pending{};
    };
    bool available_ = false;
    int frame_ = 0;
    int framesTotalled_ = 0;
    int open_ = -1;
    std::vector<Pass> passes_;
    std::vector<Slot> slots_;
};

}  // namespace o17
