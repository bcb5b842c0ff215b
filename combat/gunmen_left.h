// SPDX-License-Identifier: MIT
// `NewEnemyLef` (scene type): the enemies-left counter of the chasing gunmen: the level is won in a frame that starts
// with the count at exactly 0 (a count that went below 0 is clamped first and wins one frame later).
#pragma once

#include "combat/enemy_counter.h"

namespace o17 {

class NewEnemyLef : public EnemyCounter<NewEnemyLef> {
public:
    /// Counts the scene's `enemies` list; a count of 0 completes the level.
    void askForCompletion();
};

}  // namespace o17
