// SPDX-License-Identifier: MIT
// Implements the screenshot folder: where the screenshot key's pictures go and their names.
#include "engine/window/screenshot_folder.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace o17 {
namespace {

namespace fs = std::filesystem;

std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : ".";
}

/// XDG_PICTURES_DIR="$HOME/Shots" in the user-dirs file; "" when it names none.
std::string userDirsPictures() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path file = fs::path(config && *config ? config : home() + "/.config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
        // Only absolute folders; anything else in the file is not a place to write to.
        if (!value.empty() && value[0] == '/') return value;
    }
    return "";
}

}  // namespace

std::string picturesFolder() {
    if (const char* v = std::getenv("XDG_PICTURES_DIR"); v && *v == '/') return v;
    std::string named = userDirsPictures();
    return named.empty() ? home() + "/Pictures" : named;
}

std::string nextScreenshotPath(const std::string& folder, std::string& error) {
    fs::path dir = fs::path(folder) / "outpost17";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return "";
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    fs::path path = dir / (std::string("outpost17_") + stamp + ".png");
    // Two shots in one second get a number each.
    for (int n = 2; fs::exists(path, ec); ++n) path = dir / (std::string("outpost17_") + stamp + "_" + std::to_string(n) + ".png");
    return path.string();
}

}  // namespace o17
