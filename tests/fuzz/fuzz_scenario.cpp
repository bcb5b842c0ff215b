// SPDX-License-Identifier: MIT
// The scenario runner: a file of arbitrary bytes is run as `outpost scenario` runs it, against the
// headless game (the shipped scenes and the runner's small test scenes, its own settings store),
// with a small frame budget per file and two scene loads at most. Every command runs or ends the file with an error; nothing
// crashes, and the exit code is one of the runner's.
#include "app/harness/scenario.h"
#include "app/harness/scenario_services.h"
#include "app/harness/scenario_window.h"
#include "engine/core/scenes_dir.h"
#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shipped scenes with the runner's test scenes beside them, in a folder of the target's own.
std::string copyScenes() {
    std::string dir = o17::fuzz::scratchDir() + "/scenes";
    fs::copy(std::string(O17_SOURCE_DIR) + "/scenes", dir, fs::copy_options::recursive);
    for (const char* scene : {"Start.yaml", "Broken.yaml"})
        fs::copy_file(std::string(O17_SOURCE_DIR) + "/tests/scenes/runner/" + scene, dir + "/" + scene);
    return dir;
}

// Once: the runner's commands, no window (SDL's dummy video has no OpenGL, so a screenshot is
// skipped and nothing is written where the fuzzer runs), and the runner's lines kept off the
// fuzzer's output. The current folder stays: libFuzzer reads and writes its corpus through it.
const std::string& runFolder() {
    static const std::string dir = [] {
        o17::fuzz::initOnce();
        o17::app::registerServiceScenarioCommands();
        o17::app::registerWindowScenarioCommands();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        o17::setScenesDir(copyScenes());
        std::string run = o17::fuzz::scratchDir() + "/run";
        fs::create_directories(run);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
        return run;
    }();
    return dir;
}

// The file up to its third scene load: a load costs more than a hundred frames, and the shipped
// scenarios load up to ten levels each, past the fuzzer's time for one input.
std::string withTwoLoadsAtMost(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int loads = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::vector<o17::app::Token> tokens;
        size_t commandEnd = 0;
        std::string error;
        bool loadsAScene = o17::app::tokenizeScenarioLine(text.substr(start, end - start), tokens, commandEnd, error) &&
                           !tokens.empty() && (tokens[0].text == "load" || tokens[0].text == "launch");
        if (loadsAScene && ++loads > 2) return text.substr(0, start);
        start = end + 1;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& run = runFolder();
    const std::string store = run + "/store";
    fs::remove_all(store);
    fs::create_directories(store);
    o17::app::ScenarioOptions options;
    options.files = {run + "/fuzz.scn"};
    const std::string script = withTwoLoadsAtMost(data, size);
    o17::fuzz::writeFile(options.files[0], reinterpret_cast<const uint8_t*>(script.data()), script.size());
    options.storePath = store + "/settings.db";
    options.maxFrames = 300;
    int code = o17::app::runScenarios(options);
    if (code < 0 || code > 2) std::abort();
    return 0;
}
