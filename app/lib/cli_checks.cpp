// SPDX-License-Identifier: MIT
// The command line's value checks and their messages.
#include "app/lib/cli_checks.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace o17::app {
namespace {

// Digits, with a leading '-' only when `allowSign`; strtoll alone would take spaces and '+'.
bool plainDigits(const std::string& text, bool allowSign) {
    // `start` skips an allowed minus. A lone "-" has size 1 and start 1, and empty text has 0 and
    // 0, so both are refused below.
    size_t start = allowSign && !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// One T for both bounds keeps a uint64_t maximum unsigned when it is printed.
template <class T>
std::string rangeError(const std::string& text, T min, T max) {
    return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got '" + text +
           "'";
}

}  // namespace

CLI::Validator wholeNumber(int64_t min, int64_t max) {
    auto check = [min, max](std::string& text) -> std::string {
        // strtoll sets errno on overflow but does not clear it on success, so an old value would
        // fail a good number.
        errno = 0;
        char* end = nullptr;
        // When plainDigits refuses, `end` stays null, which makes `ok` false even where 0 is in
        // range.
        long long v = plainDigits(text, true) ? std::strtoll(text.c_str(), &end, 10) : 0;
        bool ok = end && *end == 0 && errno == 0 && v >= min && v <= max;
        return ok ? std::string() : rangeError(text, min, max);
    };
    return CLI::Validator(check, "INT");
}

CLI::Validator wholeNumber(uint64_t min, uint64_t max) {
    auto check = [min, max](std::string& text) -> std::string {
        errno = 0;
        char* end = nullptr;
        // strtoull would take "-1" and wrap it to the largest value; plainDigits stops it first.
        unsigned long long v = plainDigits(text, false) ? std::strtoull(text.c_str(), &end, 10) : 0;
        bool ok = end && *end == 0 && errno == 0 && v >= min && v <= max;
        return ok ? std::string() : rangeError(text, min, max);
    };
    return CLI::Validator(check, "UINT");
}

CLI::Validator regularFile() {
    auto check = [](std::string& path) -> std::string {
        // With an error code these calls don't throw; a path that cannot be examined reads as
        // missing.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return "no such file: " + path;
        if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file: " + path;
        return "";
    };
    return CLI::Validator(check, "FILE");
}

}  // namespace o17::app
