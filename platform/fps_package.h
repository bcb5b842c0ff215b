// SPDX-License-Identifier: MIT
// The first-person shooter package: everything the game may use of it.
#pragma once

#include "platform/fps_npc.h"
#include "platform/fps_player.h"
#include "platform/fps_weapons.h"
