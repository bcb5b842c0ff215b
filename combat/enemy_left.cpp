// SPDX-License-Identifier: MIT
// The NPC soldiers' enemies-left counter: the level is won when no enemy body is left.
#include "combat/enemy_left.h"

#include "common/level_session.h"
#include "platform/scene.h"

namespace o17 {

void EnemyLeft::askForCompletion() {
    enemies.clear();
    for (GameObject* body : findAllWithTag("Flesh")) enemies.emplace_back(body);
    enemiesLeft = static_cast<int>(enemies.size());
    if (enemiesLeft == 0) level_session::complete();
}

}  // namespace o17
