// SPDX-License-Identifier: MIT
// The scene loader: one file of arbitrary bytes, or several that include each other (the input is
// split at lines "#--file--"), loads or fails with an error; the world stays sound.
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <string>

namespace {

constexpr std::string_view kSplit = "\n#--file--\n";

// Files fuzz.yaml, inc1.yaml, inc2.yaml ... in a scenes folder of the target's own.
void writeScene(const uint8_t* data, size_t size, const std::string& dir) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int n = 0;; ++n) {
        size_t cut = rest.find(kSplit);
        std::string_view part = rest.substr(0, cut);
        std::string name = n == 0 ? "fuzz.yaml" : "inc" + std::to_string(n) + ".yaml";
        o17::fuzz::writeFile(dir + "/" + name, reinterpret_cast<const uint8_t*>(part.data()), part.size());
        if (cut == std::string_view::npos || n == 8) return;
        rest.remove_prefix(cut + kSplit.size());
    }
}

void removeFuzzedFiles(const std::string& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name == "fuzz.yaml" || name.rfind("inc", 0) == 0) std::filesystem::remove(e.path());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    o17::fuzz::initOnce();
    const std::string& dir = o17::fuzz::shippedScenesCopy();
    removeFuzzedFiles(dir);
    writeScene(data, size, dir);
    o17::setScenesDir(dir);
    std::string error;
    if (o17::World::get().loadSceneNow("fuzz", error)) o17::World::get().frame(1.0f / 60.0f);
    o17::World::get().reset();
    o17::fuzz::forgetLog();
    return 0;
}
