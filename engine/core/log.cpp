// SPDX-License-Identifier: MIT
// Implements the log of platform/log.h: levels, the sink and the error count.
#include "platform/log.h"

#include "engine/core/log_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

namespace o17::Debug {
namespace {
// Keeps the log in memory, mirrors it to an optional file and echoes part of it to stderr. The
// public calls add a prefix where needed and go through emit, which stores the line, updates its
// watched count, writes it to the file and only then decides on the echo. They share one LogState,
// made on first use, so static constructors elsewhere can already log; the echoed seconds run from
// that moment.
struct LogState {
    std::vector<std::string> lines;
    std::unordered_map<std::string, long> counted;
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
    // The oldest half goes at once when the kept lines reach twice the bound: a line costs the same on average.
    if (s.lines.size() >= 2 * kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines);
    s.lines.push_back(line);
    // Counts exact whole lines, so a watched error text must include its "error: " prefix.
    if (auto it = s.counted.find(line); it != s.counted.end()) ++it->second;
    bool shown = s.echo == ConsoleEcho::Everything || (notable && s.echo == ConsoleEcho::Notices);
    // Comes before the echo test, so the file gets quiet lines too.
    if (s.file.isOpen()) s.file.write(line);
    if (!shown) return;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%9.3f] ", t);
    // Scene files and records put text in lines: it must not drive the terminal.
    std::fprintf(stderr, "%s%s\n", prefix, printable(line).c_str());
}
}  // namespace

// Passes printable ASCII and well-formed UTF-8 sequences through and writes other bytes as hex, so
// a newline becomes \x0a.
std::string printable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Unsigned, because a negative char would break the comparisons and shifts below.
        auto c = static_cast<unsigned char>(text[i]);
        // The sequence length from the lead byte: 0xc3 gives 2, while a stray continuation byte
        // such as 0xa9 gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        bool whole = n > 1 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
        if ((n == 1 && c >= 0x20 && c != 0x7f) || whole) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
        // Skips just the one bad byte, so a valid character right after it is still recognised.
        ++i;
    }
    return out;
}

void log(const std::string& line) { emit(line, false); }
void error(const std::string& line) { emit("error: " + line, true); }
void warning(const std::string& line) { emit("warning: " + line, true); }
void notice(const std::string& line) { emit(line, true); }
const std::vector<std::string>& lines() { return state().lines; }
// Starts at 0 whatever was logged before; watching a text again keeps its count.
void countLines(const std::string& text) { state().counted.emplace(text, 0); }

long lineCount(const std::string& text) {
    const LogState& s = state();
    // A watched count outlives the trimming in emit; the scan below sees just the lines still
    // kept.
    if (auto it = s.counted.find(text); it != s.counted.end()) return it->second;
    return static_cast<long>(std::count(s.lines.begin(), s.lines.end(), text));
}

// Also ends the watching of texts; the file, the echo setting and the start time stay.
void clear() {
    state().lines.clear();
    state().counted.clear();
}
void setConsoleEcho(ConsoleEcho echo) { state().echo = echo; }
void setConsoleEcho(bool on) { setConsoleEcho(on ? ConsoleEcho::Everything : ConsoleEcho::Nothing); }

bool openFile(const std::string& path, const std::string& program) { return state().file.open(path, program); }

}  // namespace o17::Debug
