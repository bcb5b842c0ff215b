// SPDX-License-Identifier: MIT
// Implements the log of platform/log.h: levels, the sink and the error count.
#include "platform/log.h"

#include "engine/core/log_file.h"

#include <chrono>
#include <cstdio>

namespace o17::Debug {
namespace {
struct LogState {
    std::vector<std::string> lines;
    ConsoleEcho echo = ConsoleEcho::Notices;
    LogFile file;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
LogState& state() {
    static LogState s;
    return s;
}
void emit(const std::string& line, bool notable) {
    LogState& s = state();
    s.lines.push_back(line);
    bool shown = s.echo == ConsoleEcho::Everything || (notable && s.echo == ConsoleEcho::Notices);
    if (s.file.isOpen()) s.file.write(line);
    if (!shown) return;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%9.3f] ", t);
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}
}  // namespace

void log(const std::string& line) { emit(line, false); }
void error(const std::string& line) { emit("error: " + line, true); }
void warning(const std::string& line) { emit("warning: " + line, true); }
void notice(const std::string& line) { emit(line, true); }
const std::vector<std::string>& lines() { return state().lines; }
void clear() { state().lines.clear(); }
void setConsoleEcho(ConsoleEcho echo) { state().echo = echo; }
void setConsoleEcho(bool on) { setConsoleEcho(on ? ConsoleEcho::Everything : ConsoleEcho::Nothing); }

bool openFile(const std::string& path, const std::string& program) { return state().file.open(path, program); }

}  // namespace o17::Debug
