// SPDX-License-Identifier: MIT
// The navigation-mesh cache: an entry of arbitrary bytes is decoded or found damaged; what decodes
// goes to Detour as the game would give it.
#include "engine/nav/baked_nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The key an entry is looked up under is in the entry too; take it from the bytes, so that the
    // fuzzer reaches past the key check.
    uint64_t key = 0;
    if (size >= 16) std::memcpy(&key, data + 8, sizeof key);
    std::vector<unsigned char> mesh;
    if (o17::NavMeshCache::decode(key, data, size, mesh)) {
        o17::BakedNavMesh baked;
        baked.load(mesh);
    }
    return 0;
}
