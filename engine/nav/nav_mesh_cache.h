// SPDX-License-Identifier: MIT
// Engine-internal: baked navigation meshes kept on disk under the hash of their input, so a level
// baked once loads at once afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace o17 {

class NavMeshCache {
public:
    /// `directory` "" turns the cache off.
    explicit NavMeshCache(std::string directory);

    /// The usual place: $XDG_CACHE_HOME/outpost17/navmesh (or ~/.cache/outpost17/navmesh).
    static std::string defaultDirectory();

    /// The data stored under `key`; false when absent, unreadable or damaged (a damaged entry is
    /// removed so the next bake replaces it).
    bool load(uint64_t key, std::vector<unsigned char>& data) const;
    /// The data of a cache entry's bytes (`bytes`, `length` long) stored under `key`; false when they
    /// are damaged or stored under another key. Every size is checked against `length` first.
    static bool decode(uint64_t key, const unsigned char* bytes, size_t length, std::vector<unsigned char>& data);
    /// Stores the data under `key` (written aside, then renamed, so readers never see half a file).
    bool save(uint64_t key, const std::vector<unsigned char>& data) const;
    std::string pathFor(uint64_t key) const;
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};

}  // namespace o17
