// SPDX-License-Identifier: MIT
// Scenario commands for the device and the ads service: `ads ready|showable`, `network`,
// `expect opened-url`, `expect ads-shown`, `expect activity-indicator`.
#pragma once

namespace o17::app {

/// Adds the commands to the runner and puts the services back to a scripted start before each file:
/// network reachable, no placement ready until a scenario says so, nothing shown or opened.
void registerServiceScenarioCommands();

}  // namespace o17::app
