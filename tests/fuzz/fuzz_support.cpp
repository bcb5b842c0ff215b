// SPDX-License-Identifier: MIT
// Implements the fuzz targets' shared set-up: the engine registered once, quiet logging, a scratch folder.
#include "tests/fuzz/fuzz_support.h"

#include "app/lib/startup.h"
#include "engine/scene/scene_loader.h"
#include "platform/log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace o17::fuzz {

void initOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    // Navigation meshes the fuzzed scenes bake are cached in the scratch folder, not the user's.
    ::setenv("XDG_CACHE_HOME", (scratchDir() + "/cache").c_str(), 1);
    Debug::setConsoleEcho(false);
    app::registerAllTypes();
    app::initHeadlessServices();
    // Nothing a target loads is kept between runs (the scene cache's target chooses its own folder).
    setSceneCacheDirectory("");
}

const std::string& scratchDir() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string& dir = *new std::string([] {
        // In memory where there is a memory file system: the store syncs its file on every commit.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("o17-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        // A run that ends (its count reached, or stopped) takes its files with it; a crash leaves
        // them for a look.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return d.string();
    }());
    return dir;
}

const std::string& shippedScenesCopy() {
    static const std::string dir = [] {
        std::string d = scratchDir() + "/scenes";
        std::filesystem::copy(std::string(O17_SOURCE_DIR) + "/scenes", d, std::filesystem::copy_options::recursive);
        return d;
    }();
    return dir;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void forgetLog() { Debug::clear(); }

}  // namespace o17::fuzz
