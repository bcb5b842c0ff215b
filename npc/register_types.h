// SPDX-License-Identifier: MIT
// The registration of the npc room's types, called from the one list in app/lib/startup.cpp.
#pragma once

namespace o17 {
/// Registers this folder's behaviour classes with the reflection table.
void registerNpcTypes();
}  // namespace o17
