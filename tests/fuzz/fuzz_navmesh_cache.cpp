// SPDX-License-Identifier: MIT
// The navigation-mesh cache: an entry of arbitrary bytes is decoded or found damaged; what decodes
// goes to Detour as the game would give it, and a mesh Detour takes answers the queries the agents
// make: nearest polygons and paths between them.
#include "engine/nav/baked_nav_mesh.h"
#include "engine/nav/nav_mesh_cache.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The key an entry is looked up under is in the entry too; take it from the bytes, so that the
    // fuzzer reaches past the key check.
    uint64_t key = 0;
    if (size >= 16) std::memcpy(&key, data + 8, sizeof key);
    std::vector<unsigned char> mesh;
    if (o17::NavMeshCache::decode(key, data, size, mesh)) {
        o17::BakedNavMesh baked;
        if (baked.load(mesh)) {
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
    }
    return 0;
}
