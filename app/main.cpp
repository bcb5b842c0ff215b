// SPDX-License-Identifier: MIT
// outpost: play (window), headless autoplay, the scenario runner and the type listing.
#include "app/lib/game_main.h"

int main(int argc, char** argv) { return o17::app::gameMain(argc, argv); }
