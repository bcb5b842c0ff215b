#pragma once

namespace o17 {
/// Registers this folder's behaviour classes with the reflection table.
void registerCombatTypes();
}  // namespace o17
