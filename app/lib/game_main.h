#pragma once

namespace o17::app {
/// The whole command line of `outpost`; returns the process exit code.
int gameMain(int argc, char** argv);
}
