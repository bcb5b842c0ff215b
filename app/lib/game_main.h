// SPDX-License-Identifier: MIT
// The `outpost` command line: parses it and runs the game, the scenario runner or the type listing.
#pragma once

namespace o17::app {
/// The whole command line of `outpost`; returns the process exit code.
int gameMain(int argc, char** argv);
}
