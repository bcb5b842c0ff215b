// SPDX-License-Identifier: MIT
// The registration of the first-person kit's types.
#pragma once

namespace o17 {
/// Registers this folder's behaviour classes with the reflection table.
void registerFpsTypes();
}
