// SPDX-License-Identifier: MIT
// The settings store opening a file of arbitrary bytes: it is used, moved aside or refused, and the
// store keeps working either way.
#include "engine/store/store_backend.h"
#include "platform/store.h"
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    o17::fuzz::initOnce();
    const std::string dir = o17::fuzz::scratchDir() + "/store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir + "/settings.db";
    o17::fuzz::writeFile(path, data, size);
    o17::openStore(path);
    o17::Store::getInt("level");
    o17::Store::getString("Customized1");
    o17::Store::setInt("level", o17::Store::getInt("level") + 1);
    o17::commitStoreFrame();
    o17::Store::deleteKey("coins");
    o17::closeStore();
    o17::fuzz::forgetLog();
    return 0;
}
