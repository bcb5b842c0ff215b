// SPDX-License-Identifier: MIT
// The game's one seeded random generator (`--seed`, scenario `seed`), so runs are reproducible.
#pragma once

#include <cstdint>

namespace o17::Random {

void seed(uint64_t s);
/// An integer in [min, max); min when max <= min.
int range(int min, int max);
/// A float in [min, max] inclusive.
float range(float min, float max);
/// A float in [0, 1].
float value();

}  // namespace o17::Random
