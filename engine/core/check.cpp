// SPDX-License-Identifier: MIT
// Implements the programmer-error checks of platform/check.h: where in the code, then stop.
#include "platform/check.h"

#include "platform/log.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

// Present only in sanitizer builds (weak: null elsewhere).
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* format, char* out, size_t size) __attribute__((weak));

namespace o17 {

void programmerErrorAt(const std::string& place, const std::string& what) {
    const std::string line = place + ": programmer error: " + what;
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", line.c_str());
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    std::abort();
#else
    static std::set<std::string> reported;
    if (reported.insert(line).second) Debug::error(line);
#endif
}

void programmerError(const std::string& what, const char* file, int lineNumber) {
    programmerErrorAt(std::string(file) + ":" + std::to_string(lineNumber), what);
}

std::string placeOfCode(const void* address) {
    // A return address is just past its call: the byte before it belongs to the call.
    const char* inCall = static_cast<const char*>(address) - 1;
    if (__sanitizer_symbolize_pc) {
        // One string for each frame, inlined ones first, then an empty one: the last frame is the
        // function the code is in.
        char frames[2048] = "";
        __sanitizer_symbolize_pc(const_cast<char*>(inCall), "%s:%l", frames, sizeof frames);
        const char* last = nullptr;
        for (const char* f = frames; *f && f < frames + sizeof frames; f += std::strlen(f) + 1) last = f;
        if (last) return last;
    }
    Dl_info info{};
    if (dladdr(inCall, &info) && info.dli_fname) {
        const std::string binary = info.dli_fname;
        char offset[32];
        std::snprintf(offset, sizeof offset, "+0x%zx",
                      static_cast<size_t>(inCall - static_cast<const char*>(info.dli_fbase)));
        return binary.substr(binary.rfind('/') + 1) + offset;
    }
    return "?";
}

}  // namespace o17
