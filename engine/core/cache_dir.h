// SPDX-License-Identifier: MIT
// Where the game keeps what it can always make again (baked navigation meshes, parsed scene files)
// and the checksum its cache entries carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace o17 {

/// `$XDG_CACHE_HOME/outpost17/<name>`, else `~/.cache/outpost17/<name>`; "" when neither is known.
/// A relative XDG_CACHE_HOME is ignored, as the XDG rules say.
std::string userCacheDir(const std::string& name);

/// The 64-bit FNV-1a hash of `length` bytes.
uint64_t fnv1a64(const void* bytes, size_t length);

}  // namespace o17
