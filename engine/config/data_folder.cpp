// SPDX-License-Identifier: MIT
// Implements the search for the game's data folder (scenes/ and config/).
#include "engine/config/data_folder.h"

#include "platform/log.h"

#include "o17_build_info.h"

#include <filesystem>
#include <fstream>

namespace o17 {
namespace {

namespace fs = std::filesystem;

bool holdsScenes(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload reports a missing path as false instead of throwing.
    return fs::is_regular_file(folder / "scenes" / "build.yaml", ec);
}

/// The source tree a development build names in the file CMake writes beside its executable;
/// empty for an installed game, which has no such file.
fs::path developmentTree(const fs::path& exeFolder) {
    std::ifstream in(exeFolder / "outpost-source-tree");
    std::string tree;
    std::getline(in, tree);
    return tree;
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool isDevelopmentBuild() {
    static const bool development = !developmentTree(executableFolder()).empty();
    return development;
}

#ifdef __EMSCRIPTEN__

/// The page's data package is laid at the root of its file system; the node program of the tests
/// runs in the source tree.
std::string findDataFolder() {
    for (const char* folder : {"/", "."})
        if (holdsScenes(folder)) return folder;
    Debug::error("the game's data (scenes/build.yaml) is neither in the page's package nor in the current folder");
    return "/";
}

#else

std::string findDataFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path installed = (exe.parent_path() / O17_INSTALLED_DATA).lexically_normal();
    if (ec) installed = fs::path(O17_INSTALLED_DATA);
    if (holdsScenes(installed)) return installed.string();
    fs::path tree = ec ? fs::path() : developmentTree(exe.parent_path());
    if (!tree.empty() && holdsScenes(tree)) {
        Debug::notice("development build: the data is read from the source tree " + tree.string());
        return tree.string();
    }
    Debug::error("the game's data folder " + installed.string() +
                 " is missing or incomplete (no scenes/build.yaml); reinstall the game or pass --scenes");
    return installed.string();
}

#endif

}  // namespace

const std::string& dataFolder() {
    // The search runs once, on the first call.
    static const std::string folder = findDataFolder();
    return folder;
}

std::string dataFile(const std::string& relative) {
    std::error_code ec;
    fs::path shipped = fs::path(dataFolder()) / relative;
    if (fs::is_regular_file(shipped, ec) || !isDevelopmentBuild()) return shipped.string();
    return (executableFolder() / relative).string();
}

}  // namespace o17
