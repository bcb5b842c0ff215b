// The gun of the chasing gunman of class `chasenew3` (see `GunmanGun`).
#pragma once

#include "combat/gunman_gun.h"

namespace o17 {

class enemyGun1 : public GunmanGun<enemyGun1> {};

}  // namespace o17
