// SPDX-License-Identifier: MIT
// Two tiers of errors. Bad data (scene files, store files, command lines) is reported with its file,
// line and field, and the game goes on. A programmer error (a stale id, a type looked up that was
// never registered) is a fault in the code: a debug or sanitizer build stops at once with the place,
// so the fault is seen where it happens; a release build logs each different one once and the
// caller goes on with a safe value.
#pragma once

#include <string>

namespace o17 {

/// Reports a programmer error at the caller's FILE and LINE: aborts in a debug build; in release
/// logs "FILE:LINE: programmer error: WHAT" (each different line once). (The builtins, not
/// std::source_location: clang 14 with this standard library lacks the latter.)
void programmerError(const std::string& what, const char* file = __builtin_FILE(), int line = __builtin_LINE());
/// The same, at a place given as text ("FILE:LINE", or where in which binary a code address is).
void programmerErrorAt(const std::string& place, const std::string& what);
/// The place of a code address: its FILE:LINE where the build can tell (sanitizer builds), else its
/// offset in its binary ("outpost+0x1a2b3c", for addr2line).
std::string placeOfCode(const void* address);

}  // namespace o17
