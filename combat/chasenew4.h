// The chasing gunman of class `chasenew4`, firing `enemyGun2` (see `ChasingGunman`).
#pragma once

#include "combat/chasing_gunman.h"
#include "combat/enemy_gun2.h"

namespace o17 {

class chasenew4 : public ChasingGunman<chasenew4> {
public:
    using Gun = enemyGun2;
    /// Tag of the colliders whose hits by the player's weapons take this gunman's health.
    static constexpr const char* kHitTag = "enemy3";
    static constexpr bool kShowsScoreOnStart = false;
};

}  // namespace o17
