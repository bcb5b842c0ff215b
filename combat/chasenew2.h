// The chasing gunman of class `chasenew2`, firing `enemyGun` (see `ChasingGunman`).
#pragma once

#include "combat/chasing_gunman.h"
#include "combat/enemy_gun.h"

namespace o17 {

class chasenew2 : public ChasingGunman<chasenew2> {
public:
    using Gun = enemyGun;
    /// Tag of the colliders whose hits by the player's weapons take this gunman's health.
    static constexpr const char* kHitTag = "enemy1";
    static constexpr bool kShowsScoreOnStart = false;
};

}  // namespace o17
