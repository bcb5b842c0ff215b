// SPDX-License-Identifier: MIT
// Implements the GPU pass timer: each pass's time from a ring of timer queries.
#include "engine/render/gl_pass_timer.h"

#include "engine/gl/gl_api.h"

namespace o17 {
namespace {
constexpr double kLongestAnswerMs = 1000.0;
}  // namespace

bool GlPassTimer::init() {
    available_ = gl::hasTimerQueries();
    return available_;
}

void GlPassTimer::release() {
    for (Slot& s : slots_) glDeleteQueries(kRing, s.queries.data());
    slots_.clear();
    passes_.clear();
    open_ = -1;
}

void GlPassTimer::begin(const char* name) {
    if (!available_ || open_ >= 0) return;
    size_t i = 0;
    while (i < passes_.size() && passes_[i].name != name) ++i;
    if (i == passes_.size()) {
        passes_.push_back({name, 0});
        slots_.emplace_back();
        glGenQueries(kRing, slots_.back().queries.data());
    }
    Slot& s = slots_[i];
    int at = frame_ % kRing;
    if (s.pending[at]) return;  // the answer of three frames ago has not come: skip this frame
    glBeginQuery(gl::kTimeElapsed, s.queries[at]);
    s.pending[at] = true;
    open_ = static_cast<int>(i);
}

void GlPassTimer::end() {
    if (open_ < 0) return;
    glEndQuery(gl::kTimeElapsed);
    open_ = -1;
}

void GlPassTimer::restartTotals() {
    for (Pass& p : passes_) p.totalMs = 0;
    framesTotalled_ = 0;
}

void GlPassTimer::nextFrame() {
    if (!available_) return;
    ++frame_;
    ++framesTotalled_;
    for (size_t i = 0; i < slots_.size(); ++i)
        for (int j = 0; j < kRing; ++j) {  // oldest first, so the newest answer stays
            int k = (frame_ + j) % kRing;
            Slot& s = slots_[i];
            if (!s.pending[k]) continue;
            GLuint done = 0;
            glGetQueryObjectuiv(s.queries[k], GL_QUERY_RESULT_AVAILABLE, &done);
            if (!done) continue;
            uint64_t ns = gl::timerResultNs(s.queries[k]);
            s.pending[k] = false;
            double ms = static_cast<double>(ns) / 1e6;
            // A software rasteriser answers some queries that no thread began with nonsense
            // (hours): such an answer is no answer.
            if (ms > kLongestAnswerMs) continue;
            passes_[i].ms = ms;
            passes_[i].totalMs += ms;
        }
}

}  // namespace o17
