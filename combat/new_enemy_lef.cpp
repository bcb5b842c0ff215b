/*
 * The list's size goes to `enemiesLeft`, while the win hangs on `myenemiesleft`.
 */
#include "combat/new_enemy_lef.h"

#include "combat/level_outcome.h"

namespace o17 {

void NewEnemyLef::askForCompletion() {
    enemiesLeft = static_cast<int>(enemies.size());
    if (myenemiesleft == 0) completeLevel();
}

}  // namespace o17
