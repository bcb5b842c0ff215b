// SPDX-License-Identifier: MIT
// What the tools that watch a run (the autoplay bot, the web page's status) read of the player.
#pragma once

#include "platform/fps_player.h"
#include "platform/fps_weapons.h"

namespace o17::app {

/// The player of the running level, or null outside a level.
FpsPlayer* player();
/// The weapon the player holds, or null.
WeaponBehaviour* weaponInHand();

}  // namespace o17::app
