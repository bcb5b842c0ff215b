// The same scripted enemy character under a second name (see `EnemyCharacter`).
#pragma once

#include "combat/enemy_character.h"

namespace o17 {

class Enemy1 : public EnemyCharacter<Enemy1> {};

}  // namespace o17
