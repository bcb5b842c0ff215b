// SPDX-License-Identifier: MIT
// Start-up: the one list of type registrations, and the services of a headless run.
#pragma once

namespace o17::app {

/// Registers every engine, package and game type, in dependency order. Safe to call twice.
void registerAllTypes();
/// Null presentation backends, an in-memory store and the scene loader on the shipped scenes.
void initHeadlessServices();

}  // namespace o17::app
