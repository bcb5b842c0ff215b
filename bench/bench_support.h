// SPDX-License-Identifier: MIT
// What the benches share: the engine set up once for headless runs, and a stopwatch in seconds.
#pragma once

#include "app/lib/startup.h"

#include <chrono>

namespace o17::bench {

using Clock = std::chrono::steady_clock;

/// Registers every type and starts the headless services, once per process.
inline void setUpHeadlessEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    app::registerAllTypes();
    app::initHeadlessServices();
}

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace o17::bench
