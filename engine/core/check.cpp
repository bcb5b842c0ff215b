#include "platform/check.h"

#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace o17 {

void programmerError(const std::string& what, const char* file, int lineNumber) {
    const std::string line = std::string(file) + ":" + std::to_string(lineNumber) + ": programmer error: " + what;
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
#else
    static std::set<std::string> reported;
    if (reported.insert(line).second) Debug::error(line);
#endif
}

}  // namespace o17
