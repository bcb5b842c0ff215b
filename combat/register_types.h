// SPDX-License-Identifier: MIT
// The registration of the combat room's types, called from the one list in app/lib/startup.cpp.
#pragma once

namespace o17 {
/// Registers this folder's behaviour classes with the reflection table.
void registerCombatTypes();
/// Installs combat's rules into the first-person package: the weapon hit rule, the NPC kill
/// bookkeeping and the head-shot reward. Part of `registerCombatTypes`.
void installCombatRules();
}  // namespace o17
