// The gun of the chasing gunman of class `chasenew2` (see `GunmanGun`).
#pragma once

#include "combat/gunman_gun.h"

namespace o17 {

class enemyGun : public GunmanGun<enemyGun> {};

}  // namespace o17
