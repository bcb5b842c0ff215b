#pragma once

namespace o17 {
/// Registers this folder's behaviour classes with the reflection table.
void registerNpcTypes();
}  // namespace o17
