// The combat side of ending a level: every kill or count that wins the level asks the game manager.
#pragma once

#include "flow/game_manager.h"

namespace o17 {

/// Asks the game manager of the scene to complete the level; nothing happens without one.
inline void completeLevel() {
    if (GameManager* manager = GameManager::instance.get()) manager->LevelComplete();
}

}  // namespace o17
