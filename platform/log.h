// The debug log. Every line is kept exactly as written (tests and scenarios read it); the console
// and the log file get the same lines with a time prefix.
#pragma once

#include <string>
#include <vector>

namespace o17::Debug {

/// Writes one line to the debug log.
void log(const std::string& line);
/// A line about bad data or a failed step: written to the log prefixed with "error: ".
void error(const std::string& line);
/// Every line written since the last `clear()`.
const std::vector<std::string>& lines();
void clear();
/// Also echo lines to the console (default on; the scenario runner turns it off unless verbose).
void setConsoleEcho(bool on);
/// Appends every line, with a time prefix, to `path` (created with its folders).
bool openFile(const std::string& path);

}  // namespace o17::Debug
