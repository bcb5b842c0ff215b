// SPDX-License-Identifier: MIT
// Shared set-up of the fuzz targets: the engine registered once, quiet logging, a scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace o17::fuzz {

/// Registers every type and the headless services once; the log is kept quiet.
void initOnce();
/// A folder of this process's own for files the target writes.
const std::string& scratchDir();
/// A copy of the shipped scenes in the scratch folder, made once, so that fuzzed files beside them
/// include them.
const std::string& shippedScenesCopy();
/// Writes `size` bytes to `path`, replacing it.
void writeFile(const std::string& path, const uint8_t* data, size_t size);
/// Forgets the log lines gathered so far (a long run would otherwise keep them all).
void forgetLog();

}  // namespace o17::fuzz
