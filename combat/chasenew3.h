// The chasing gunman of class `chasenew3`, firing `enemyGun1` (see `ChasingGunman`).
#pragma once

#include "combat/chasing_gunman.h"
#include "combat/enemy_gun1.h"

namespace o17 {

class chasenew3 : public ChasingGunman<chasenew3> {
public:
    using Gun = enemyGun1;
    /// Tag of the colliders whose hits by the player's weapons take this gunman's health.
    static constexpr const char* kHitTag = "enemy2";
    static constexpr bool kShowsScoreOnStart = true;
};

}  // namespace o17
