// The gun of the chasing gunman of class `chasenew4` (see `GunmanGun`).
#pragma once

#include "combat/gunman_gun.h"

namespace o17 {

class enemyGun2 : public GunmanGun<enemyGun2> {};

}  // namespace o17
