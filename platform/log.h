// SPDX-License-Identifier: MIT
// The debug log. Every line is kept exactly as written (tests and scenarios read it) and goes to the
// log file, time-stamped, with a line repeated frame after frame written once and counted. The terminal stays quiet: it shows the start-up notices, warnings
// and errors only, unless every line is asked for (the scenario runner's --verbose).
#pragma once

#include <string>
#include <vector>

namespace o17::Debug {

/// `text` with control bytes and broken UTF-8 written as \xHH, safe to print on a terminal.
std::string printable(const std::string& text);
/// Writes one line to the debug log.
void log(const std::string& line);
/// A line about bad data or a failed step: written to the log prefixed with "error: ", and shown.
void error(const std::string& line);
/// Something the player or the level designer should know that is not an error ("warning: ").
void warning(const std::string& line);
/// A start-up line worth showing on the terminal (which sound device, where the log is).
void notice(const std::string& line);
/// The lines written since the last `clear()`: every one, up to the newest `kKeptLines` or more
/// (the log file keeps them all); a long run's memory does not grow with its log.
const std::vector<std::string>& lines();
inline constexpr size_t kKeptLines = 50000;
/// From now on every line that is exactly `text` is counted, however many lines are kept.
void countLines(const std::string& text);
/// How many lines were exactly `text` since the last `clear()`: all of them when it is counted,
/// else among the lines kept.
long lineCount(const std::string& text);
/// Forgets the lines, the counts and what is counted.
void clear();
/// What the terminal shows; by default only notices, warnings and errors.
enum class ConsoleEcho { Nothing, Notices, Everything };
void setConsoleEcho(ConsoleEcho echo);
/// Every line (on), or nothing at all (off).
void setConsoleEcho(bool on);
/// Appends every line to `path` (created with its folders) after a header naming the run's
/// `program` ("outpost 0.1.0"), the date and the platform; the file is rotated at 5 MB.
bool openFile(const std::string& path, const std::string& program);

}  // namespace o17::Debug
