/*
 * Counts the enemies from the scene's "Flesh" objects anew each frame, independent of the
 * `myenemiesleft` tally behind the labels.
 */
#include "combat/enemy_left.h"

#include "combat/level_outcome.h"
#include "platform/scene.h"

namespace o17 {

void EnemyLeft::askForCompletion() {
    enemies.clear();
    for (GameObject* body : findAllWithTag("Flesh")) enemies.emplace_back(body);
    enemiesLeft = static_cast<int>(enemies.size());
    if (enemiesLeft == 0) completeLevel();
}

}  // namespace o17
