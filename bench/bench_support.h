// SPDX-License-Identifier: MIT
// What the benches share: the engine set up once for headless runs, and a stopwatch in seconds.
#pragma once

#include "app/lib/startup.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"

#include <chrono>
#include <ctime>

namespace o17::bench {

using Clock = std::chrono::steady_clock;

/// Registers every type, starts the headless services, keeps the settings store in memory (no
/// file of the player's is touched) and quiets the console, once per process.
inline void setUpEngine() {
    static const bool ready = [] {
        app::registerAllTypes();
        app::initHeadlessServices();
        openMemoryStore();
        Debug::setConsoleEcho(false);
        return true;
    }();
    (void)ready;
}

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The calling thread's own processor time in seconds: unlike the wall clock it leaves out the
/// time other work on a loaded machine holds the core (caches shared with that work still count).
inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace o17::bench
