// SPDX-License-Identifier: MIT
// Engine-internal: the log file. A run begins with a header (date, version, platform); each line is
// stamped with the wall-clock time, so runs and lines can be told apart; a line written frame after
// frame is written once and then "(repeated N times)" when another line comes (N: the copies left
// out); past its size limit the file is moved to "<file>.1" (one old file kept) and begun again.
// Only the file is shortened: the in-memory log keeps every line as written.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace o17 {

class LogFile {
public:
    static constexpr std::uint64_t kRotateBytes = 5ull * 1024 * 1024;

    explicit LogFile(std::uint64_t rotateBytes = kRotateBytes) : rotateBytes_(rotateBytes) {}
    ~LogFile() { close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Appends to `path` (created with its folders; moved aside first when already past the limit)
    /// and writes the run's header, naming `program` ("outpost 0.1.0").
    bool open(const std::string& path, const std::string& program);
    bool isOpen() const { return out_.is_open(); }
    void write(const std::string& line);
    /// Writes the count of a repetition still pending, then closes.
    void close();

private:
    void writeStamped(const std::string& text);
    void writeHeader();
    void flushRepeats();
    void rotate();

    std::uint64_t rotateBytes_;
    std::ofstream out_;
    std::string path_;
    std::string program_;
    std::uint64_t bytes_ = 0;
    std::string last_;
    std::uint64_t repeats_ = 0;
};

/// The wall-clock time as the log stamps it: "2027-01-04 05:10:54.123" (UTC).
std::string logTimeStamp();

}  // namespace o17
