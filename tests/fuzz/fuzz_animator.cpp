// SPDX-License-Identifier: MIT
// Animation controller files: any bytes parse to a definition or to an error, never a crash.
#include "engine/anim/controller_def.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    o17::fuzz::initOnce();
    std::string error;
    o17::anim::parseController("fuzz", std::string(reinterpret_cast<const char*>(data), size), "fuzz.yaml", error);
    o17::fuzz::forgetLog();
    return 0;
}
