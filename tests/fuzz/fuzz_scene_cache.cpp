// SPDX-License-Identifier: MIT
// The scene cache: arbitrary bytes as the stored doc of a scene file (sealed with the file's key and
// a valid checksum, so they reach the checks of the arrays) are refused as damaged, or are read by
// the scene loader as the file's content: objects, components, fields, includes of the shipped
// scenes, instances. The world stays sound either way.
#include "engine/core/world.h"
#include "engine/scene/scene_cache.h"
#include "engine/scene/scene_loader.h"
#include "tests/fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

const std::string kText = "objects: []\n# the scene cache's fuzz target stores its input as this file's entry\n";

/// The cache the loader reads, in the scratch folder.
const o17::SceneCache& cache() {
    static const o17::SceneCache c = [] {
        std::string dir = o17::fuzz::scratchDir() + "/scene-cache";
        o17::setSceneCacheDirectory(dir);
        return o17::SceneCache(dir);
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    o17::fuzz::initOnce();
    const std::string& scenes = o17::fuzz::shippedScenesCopy();
    const o17::SceneCache& c = cache();
    o17::fuzz::writeFile(scenes + "/cached.yaml", reinterpret_cast<const uint8_t*>(kText.data()), kText.size());
    std::vector<unsigned char> entry = o17::SceneCache::seal(kText, std::vector<unsigned char>(data, data + size));
    o17::fuzz::writeFile(c.pathFor(kText), entry.data(), entry.size());
    o17::setScenesDir(scenes);
    std::string error;
    if (o17::World::get().loadSceneNow("cached", error)) o17::World::get().frame(1.0f / 60.0f);
    o17::World::get().reset();
    o17::fuzz::forgetLog();
    return 0;
}
