// SPDX-License-Identifier: MIT
// Implements the random numbers of platform/random.h: one seeded engine, so a seeded run repeats.
#include "platform/random.h"

#include "platform/random_draws.h"

#include <cstdint>
#include <random>

namespace o17 {

namespace Random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(1);
    return e;
}
}  // namespace
void seed(uint64_t s) { engine().seed(s); }
int range(int min, int max) {
    if (max <= min) return min;
    return static_cast<int>(between(engine(), min, max - 1));
}
float range(float min, float max) {
    if (max <= min) return min;
    // Inclusive of both ends: draw on a fine integer grid.
    constexpr uint32_t kSteps = 1u << 24;
    auto k = static_cast<uint32_t>(between(engine(), 0, kSteps));
    return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
}
float value() { return range(0.0f, 1.0f); }
}  // namespace Random

}  // namespace o17
