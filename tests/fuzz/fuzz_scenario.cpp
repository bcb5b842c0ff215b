// SPDX-License-Identifier: MIT
// The scenario parser: every line splits into tokens or gives an error, and what is printed of it is
// safe for a terminal.
#include "app/harness/scenario.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        std::vector<o17::app::Token> tokens;
        size_t commandEnd = 0;
        std::string error;
        bool ok = o17::app::tokenizeScenarioLine(line, tokens, commandEnd, error);
        if (commandEnd > line.size()) std::abort();
        std::string shown = o17::app::printableText(ok ? line.substr(0, commandEnd) : error);
        for (unsigned char c : shown)
            if (c < 0x20 || c == 0x7f) std::abort();
    }
    return 0;
}
