// SPDX-License-Identifier: MIT
// Implements the log file: a header per run, time-stamped lines, repeats counted, rotation by size.
#include "engine/core/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace o17 {
namespace {

namespace fs = std::filesystem;

std::string platformName() {
    utsname u{};
    if (uname(&u) != 0) return "unknown platform";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::uint64_t sizeOf(const std::string& path) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::uint64_t>(size);
}

// True when `path` is a regular file of its own (not a link) or nothing yet; a fifo there would
// keep the game from starting and a link would have it append to whatever it points at. Opened
// without following a link and without waiting, and closed again.
bool regularFileOrNone(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

}  // namespace

std::string logTimeStamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
    return text;
}

bool LogFile::open(const std::string& path, const std::string& program) {
    close();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    path_ = path;
    program_ = program;
    bytes_ = sizeOf(path);
    if (bytes_ >= rotateBytes_) rotate();
    if (!out_.is_open() && regularFileOrNone(path)) out_.open(path, std::ios::app);
    if (out_.is_open() && !regularFileOrNone(path)) out_.close();
    if (!out_.is_open()) return false;
    writeHeader();
    return true;
}

void LogFile::write(const std::string& line) {
    if (!out_.is_open()) return;
    if (line == last_) {
        ++repeats_;
        return;
    }
    flushRepeats();
    writeStamped(line);
    last_ = line;
}

void LogFile::close() {
    if (!out_.is_open()) return;
    flushRepeats();
    out_.close();
    last_.clear();
}

void LogFile::writeHeader() {
    writeStamped("=== " + program_ + " started on " + platformName() + " (times UTC)");
    last_.clear();
}

void LogFile::writeStamped(const std::string& text) {
    std::string stamped = logTimeStamp() + " " + text + "\n";
    if (bytes_ > 0 && bytes_ + stamped.size() > rotateBytes_) {
        rotate();
        if (!out_.is_open()) return;
        std::string again = logTimeStamp() + " === " + program_ + " continued from " + path_ + ".1\n";
        out_ << again;
        bytes_ += again.size();
    }
    out_ << stamped << std::flush;
    bytes_ += stamped.size();
}

void LogFile::flushRepeats() {
    if (repeats_ == 0) return;
    std::uint64_t n = repeats_;
    repeats_ = 0;
    writeStamped("(repeated " + std::to_string(n) + (n == 1 ? " time)" : " times)"));
}

void LogFile::rotate() {
    out_.close();
    std::error_code ec;
    fs::rename(path_, path_ + ".1", ec);
    out_.open(path_, ec ? std::ios::app : std::ios::trunc);
    bytes_ = ec ? sizeOf(path_) : 0;
}

}  // namespace o17
