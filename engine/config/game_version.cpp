// SPDX-License-Identifier: MIT
// The version comes from the build (CMake's project()), so it is written in one place.
#include "platform/config.h"

#include "o17_build_info.h"

namespace o17::Config {

const char* version() { return O17_VERSION; }

const char* licence() {
    return "Copyright (c) the Outpost 17 developers. Released under the MIT licence; "
           "third-party notices in THIRD_PARTY.md.";
}

}  // namespace o17::Config
