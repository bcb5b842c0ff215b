// SPDX-License-Identifier: MIT
// Implements the on-disk cache of baked navigation meshes, keyed by the hash of their input.
#include "engine/nav/nav_mesh_cache.h"

#include "engine/core/cache_dir.h"

#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace o17 {

namespace {

// Keeps each baked mesh in a file of its own: a fixed header, then the raw mesh bytes. Saving
// writes both to a temporary file and renames it over the entry. Loading reads the entry whole and
// has decode check it against the header; an entry that fails is logged and removed, and the
// caller gets false and empty data.
constexpr char kMagic[8] = {'O', '1', '7', 'N', 'A', 'V', '0', '1'};

// Written and read as raw memory, so field order and widths are the file format. A change here
// needs a new kMagic, so that older entries are refused.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t size;
    uint64_t checksum;
};

uint64_t checksum(const std::vector<unsigned char>& data) { return fnv1a64(data.data(), data.size()); }

}  // namespace

NavMeshCache::NavMeshCache(std::string directory) : directory_(std::move(directory)) {}

std::string NavMeshCache::defaultDirectory() { return userCacheDir("navmesh"); }

std::string NavMeshCache::pathFor(uint64_t key) const {
    char name[32];
    // The key is padded to 16 hex digits: 0xab gives 00000000000000ab.navmesh, 24 characters plus
    // the terminator.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return directory_ + "/" + name;
}

bool NavMeshCache::decode(uint64_t key, const unsigned char* bytes, size_t length, std::vector<unsigned char>& data) {
    data.clear();
    Header h{};
    if (length < sizeof h) return false;
    std::memcpy(&h, bytes, sizeof h);
    // The length check above keeps this subtraction from wrapping. The match is exact: with the
    // 32-byte header, a 100-byte entry must state 68, so cut-off and overlong files both fail.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.size != length - sizeof h) return false;
    data.assign(bytes + sizeof h, bytes + length);
    if (checksum(data) == h.checksum) return true;
    data.clear();
    return false;
}

namespace {

// The whole file at `path` when it is a regular file of a plausible size. A cache entry holds one
// level's mesh: anything bigger is damage, and is never read into memory.
constexpr uintmax_t kMaxEntryBytes = 256ull << 20;

bool readEntryFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxEntryBytes) return false;
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank after its size was taken fails the read; one that grew fails the
    // end-of-file test.
    return in && in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) &&
           in.peek() == std::char_traits<char>::eof();
}

}  // namespace

bool NavMeshCache::load(uint64_t key, std::vector<unsigned char>& data) const {
    data.clear();
    if (directory_.empty()) return false;
    std::string path = pathFor(key);
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink counts as a damaged entry and is removed,
    // not taken as absent.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    std::vector<unsigned char> bytes;
    if (readEntryFile(path, bytes) && decode(key, bytes.data(), bytes.size(), data)) return true;
    Debug::error("navigation mesh cache: " + path + " is damaged; baking again");
    std::filesystem::remove(path, ec);
    data = {};
    return false;
}

bool NavMeshCache::save(uint64_t key, const std::vector<unsigned char>& data) const {
    if (directory_.empty()) return false;
    std::error_code ec;
    // An error here is not tested: without the directory, opening the temporary file fails and is
    // reported below.
    std::filesystem::create_directories(directory_, ec);
    std::string path = pathFor(key);
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = key;
        h.size = data.size();
        h.checksum = checksum(data);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out) {
            Debug::error("navigation mesh cache: cannot write " + temp);
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Both names are in the same directory, and the rename replaces an older entry of this key.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Debug::error("navigation mesh cache: cannot store " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace o17
