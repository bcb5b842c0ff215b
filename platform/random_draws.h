// SPDX-License-Identifier: MIT
// Draws from a standard random engine that give the same numbers with every standard library:
// the library's own distributions (std::uniform_int_distribution and friends) may map an engine's
// output differently, and then the web build and the desktop would play a seed differently.
#pragma once

#include <cstdint>
#include <limits>

namespace o17::Random {

/// 64 random bits from an engine of 32 or 64 bits a draw (std::mt19937, std::mt19937_64).
template <class Engine>
uint64_t bits64(Engine& engine) {
    static_assert(Engine::min() == 0, "an engine that starts at 0");
    if constexpr (Engine::max() >= std::numeric_limits<uint64_t>::max()) {
        return static_cast<uint64_t>(engine());
    } else {
        static_assert(Engine::max() == std::numeric_limits<uint32_t>::max(), "a 32-bit or 64-bit engine");
        uint64_t high = static_cast<uint32_t>(engine());
        return (high << 32) | static_cast<uint32_t>(engine());
    }
}

/// A whole number in [0, count): draws that would favour the low numbers are drawn again.
template <class Engine>
uint64_t below(Engine& engine, uint64_t count) {
    if (count <= 1) return 0;
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = max - (max % count + 1) % count;  // the draws at or under it divide evenly
    uint64_t x = bits64(engine);
    while (x > limit) x = bits64(engine);
    return x % count;
}

/// An integer in [min, max] inclusive.
template <class Engine>
int64_t between(Engine& engine, int64_t min, int64_t max) {
    if (max <= min) return min;
    return min + static_cast<int64_t>(below(engine, static_cast<uint64_t>(max - min) + 1));
}

/// A float in [min, max) from 24 random bits, a float's whole precision.
template <class Engine>
float uniform(Engine& engine, float min, float max) {
    constexpr float kScale = 1.0f / static_cast<float>(1u << 24);
    float unit = static_cast<float>(bits64(engine) >> 40) * kScale;
    return min + (max - min) * unit;
}

}  // namespace o17::Random
