// SPDX-License-Identifier: MIT
// The navigation-mesh cache: an entry of arbitrary bytes is decoded or found damaged; what decodes
// goes to Detour as the game would give it, and a mesh Detour takes answers the queries the agents
// make: nearest polygons and paths between them. An entry whose checksum field holds 0 is sealed
// first (stored through the cache with its right checksum, then loaded back, as a forged entry
// would be): the checksum alone would keep mutated meshes from ever reaching Detour.
#include "engine/nav/baked_nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kHeaderBytes = 32;     // magic, key, size, checksum: 8 bytes each
constexpr size_t kChecksumOffset = 24;

bool sealedEntry(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return false;
    uint64_t checksum = 0;
    std::memcpy(&checksum, data + kChecksumOffset, sizeof checksum);
    return checksum == 0;
}

// The mesh of the entry, through the cache's files when sealed.
bool decodeEntry(uint64_t key, const uint8_t* data, size_t size, std::vector<unsigned char>& mesh) {
    if (!sealedEntry(data, size)) return o17::NavMeshCache::decode(key, data, size, mesh);
    static const o17::NavMeshCache cache(o17::fuzz::scratchDir() + "/navmesh");
    return cache.save(key, std::vector<unsigned char>(data + kHeaderBytes, data + size)) && cache.load(key, mesh);
}

void query(const o17::BakedNavMesh& baked) {
    const o17::Vec3 reach(1000, 1000, 1000);
    o17::Vec3 a, b;
    float length = 0;
    std::vector<o17::Vec3> corners;
    if (baked.nearest({-5, 0, -5}, reach, &a) && baked.nearest({5, 0, 5}, reach, &b)) {
        baked.pathLength(a, b, &length);
        baked.straightPath(b, a, corners);
    }
    baked.nearest({0, 0, 0}, {0.5f, 1, 0.5f}, &a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    o17::fuzz::initOnce();
    // The key an entry is looked up under is in the entry too; take it from the bytes, so that the
    // fuzzer reaches past the key check.
    uint64_t key = 0;
    if (size >= 16) std::memcpy(&key, data + 8, sizeof key);
    std::vector<unsigned char> mesh;
    if (decodeEntry(key, data, size, mesh)) {
        o17::BakedNavMesh baked;
        if (baked.load(mesh)) query(baked);
    }
    o17::fuzz::forgetLog();
    return 0;
}
