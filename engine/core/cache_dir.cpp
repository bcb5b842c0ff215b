// SPDX-License-Identifier: MIT
// Implements the cache folder's lookup and the entries' checksum.
#include "engine/core/cache_dir.h"

#include <cstdlib>
#include <filesystem>

namespace o17 {

// Finds the user's cache folder from the environment and computes the checksum for cache entries.
// The path is only put together here; no folder is created.
std::string userCacheDir(const std::string& name) {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "outpost17" / name).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".cache" / "outpost17" / name).string();
    return "";
}

uint64_t fnv1a64(const void* bytes, size_t length) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint64_t h = 1469598103934665603ull;
    // The multiplication wraps modulo 2^64, and zero bytes give the starting value back.
    for (size_t i = 0; i < length; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace o17
