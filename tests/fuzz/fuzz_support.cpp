// SPDX-License-Identifier: MIT
// Implements the fuzz targets' shared set-up: the engine registered once, quiet logging, a scratch folder.
#include "tests/fuzz/fuzz_support.h"

#include "app/lib/startup.h"
#include "platform/log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace o17::fuzz {

void initOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Debug::setConsoleEcho(false);
    app::registerAllTypes();
    app::initHeadlessServices();
}

const std::string& scratchDir() {
    static const std::string dir = [] {
        // In memory where there is a memory file system: the store syncs its file on every commit.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("o17-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void forgetLog() { Debug::clear(); }

}  // namespace o17::fuzz
