// SPDX-License-Identifier: MIT
// Animation controller files: any bytes in scenes/animators/ are read as the game reads them (the
// guarded reader of scene files, then the parser) to a definition or an error, never a crash; a
// definition that loads is played: every parameter set, time run on, every state asked for.
#include "engine/anim/controller_def.h"
#include "engine/anim/controller_runtime.h"
#include "engine/core/scenes_dir.h"
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>

namespace {

// A scenes folder of the target's own, with an animators folder in it.
const std::string& scenesFolder() {
    static const std::string dir = [] {
        std::string d = o17::fuzz::scratchDir() + "/scenes";
        std::filesystem::create_directories(d + "/animators");
        return d;
    }();
    return dir;
}

void play(const o17::anim::ControllerDef& def) {
    o17::anim::ControllerRuntime runtime(&def);
    std::string error;
    for (const auto& param : def.params) runtime.set(param.name, param.type, 1, error);
    for (float dt : {0.0f, 0.1f, 1.0f, 10.0f}) runtime.update(dt);
    for (const auto& state : def.states) {
        runtime.play(state.name);
        runtime.update(0.5f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    o17::fuzz::initOnce();
    o17::setScenesDir(scenesFolder());
    o17::fuzz::writeFile(scenesFolder() + "/animators/fuzz.yaml", data, size);
    std::string error;
    if (auto def = o17::anim::readController("fuzz", error)) play(*def);
    o17::fuzz::forgetLog();
    return 0;
}
