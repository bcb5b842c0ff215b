/*
 * Hands the loss to the current GameManager; objects without the Player tag, or a missing manager,
 * change nothing.
 */
#include "flow/gameover.h"

#include "flow/game_manager.h"
#include "platform/physics.h"

namespace o17 {

void gameover::onTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    if (!entering || !entering->compareTag("Player")) return;
    if (GameManager* manager = GameManager::instance.get()) manager->GameOver();
}

}  // namespace o17
