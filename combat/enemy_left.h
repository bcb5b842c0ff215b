// SPDX-License-Identifier: MIT
// The enemies-left counter of the NPC soldiers: the level is won in the first frame in which no
// active object tagged "Flesh" (a living enemy body) is left.
#pragma once

#include "combat/enemy_counter.h"

namespace o17 {

class EnemyLeft : public EnemyCounter<EnemyLeft> {
public:
    /// Collects this frame's "Flesh" objects into `enemies`; none left completes the level.
    void askForCompletion();
};

}  // namespace o17
