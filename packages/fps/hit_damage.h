// How the player's weapons and grenades hurt what they hit: the damage taker (NPC health, the
// player) of the character a collider belongs to, and a push of the rigid body that moves it.
#pragma once

#include "platform/fps_weapons.h"

namespace o17::fps {

/// The component that takes damage for `collider`: the first damage taker on its object or a parent;
/// null when nothing there takes damage.
Component* damageReceiver(const Collider& collider);
/// Pushes the rigid body of `damage.collider` and hands the damage to its receiver.
void dealDamage(const WeaponDamage& damage);

}  // namespace o17::fps
