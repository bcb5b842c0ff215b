// SPDX-License-Identifier: MIT
// Checks of command-line values that say plainly what is wrong: whole numbers in the range of
// their type, files that are regular files.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace o17::app {

/// A whole number (decimal digits, no sign for unsigned ranges) from `min` to `max`; the error
/// names both bounds as plain numbers.
CLI::Validator wholeNumber(int64_t min, int64_t max);
CLI::Validator wholeNumber(uint64_t min, uint64_t max);
/// An existing regular file: not a folder, a device or a fifo (a device may read forever).
CLI::Validator regularFile();

}  // namespace o17::app
