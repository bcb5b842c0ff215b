// SPDX-License-Identifier: MIT
// `outpost types`: every registered type with its fields (name, type, default) and operations.
#pragma once

#include <string>

namespace o17::app {
std::string typesJson();
}
