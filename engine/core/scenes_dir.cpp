// SPDX-License-Identifier: MIT
// Implements the lookup of the folder of scenes, templates and animator definitions.
#include "engine/core/scenes_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace o17 {
namespace {

// Holds the scenes folder in one static string, checks that relative names stay under it, and
// reads data files whole within a size limit. The folder is read at each check, so a change
// through setScenesDir applies from the next one.
std::string& scenesDirRef() {
    static std::string dir = "scenes";
    return dir;
}

}  // namespace

void setScenesDir(const std::string& dir) { scenesDirRef() = dir; }
const std::string& scenesDir() { return scenesDirRef(); }

bool insideScenes(const std::string& rel, std::filesystem::path& out) {
    namespace fs = std::filesystem;
    if (rel.empty() || fs::path(rel).is_absolute()) return false;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(scenesDir()), ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(root / rel, ec);
    if (ec) return false;
    // Compares whole path components, so "/data/scenes2" does not count as inside "/data/scenes".
    // The target is inside only if the root's components are used up.
    auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (r != root.end()) return false;
    out = (fs::path(scenesDir()) / rel).lexically_normal();
    return true;
}

bool readDataFile(const std::string& file, size_t maxBytes, std::string& text, std::string& error) {
    // Not blocking: opening a fifo would wait for a writer that never comes.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = file + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = file + ": not a regular file";
    // Refuses an oversized file before reading any of it. The shift turns bytes into MiB: 4194304
    // >> 20 is 4.
    if (ok && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ok = false;
        error = file + ": larger than " + std::to_string(maxBytes >> 20) + " MiB";
    }
    text.clear();
    char buffer[1 << 16];
    for (ssize_t n = 0; ok && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        // A signal interrupted the read before any data came; the loop condition reads again.
        if (n < 0 && errno == EINTR) continue;
        // The limit is checked again on the bytes received, because the file may grow after fstat.
        if (n < 0 || text.size() + static_cast<size_t>(n) > maxBytes) {
            ok = false;
            error = file + (n < 0 ? ": cannot read the file" : ": larger than " + std::to_string(maxBytes >> 20) + " MiB");
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // A failed read leaves no partial text behind.
    if (!ok) text.clear();
    return ok;
}

}  // namespace o17
