/*
 * Locates the data folder by trying the installed place beside the executable, then the working
 * directory, and falling back to a compiled-in path.
 */
#include "engine/config/data_folder.h"

#include <filesystem>

namespace o17 {
namespace {

namespace fs = std::filesystem;

bool holdsScenes(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload reports a missing path as false instead of throwing.
    return fs::is_regular_file(folder / "scenes" / "build.yaml", ec);
}

std::string findDataFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = (exe.parent_path() / O17_INSTALLED_DATA).lexically_normal();
        if (holdsScenes(installed)) return installed.string();
    }
    if (holdsScenes(".")) return ".";
    return O17_SOURCE_DIR;
}

}  // namespace

const std::string& dataFolder() {
    // The search runs once, on the first call.
    static const std::string folder = findDataFolder();
    return folder;
}

}  // namespace o17
