// SPDX-License-Identifier: MIT
// `NewEnemyLef`: the chasing gunmen's enemies-left counter.
#include "combat/gunmen_left.h"

#include "common/level_session.h"

namespace o17 {

void NewEnemyLef::askForCompletion() {
    enemiesLeft = static_cast<int>(enemies.size());
    if (myenemiesleft == 0) level_session::complete();
}

}  // namespace o17
