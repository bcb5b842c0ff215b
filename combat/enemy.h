// A scripted enemy character of a scene (see `EnemyCharacter`).
#pragma once

#include "combat/enemy_character.h"

namespace o17 {

class Enemy : public EnemyCharacter<Enemy> {};

}  // namespace o17
