// SPDX-License-Identifier: MIT
// How the player's weapons and grenades hurt what they hit: the damage taker of the collider (a body
// part's hit location, else the character's health or the player), and a push of its rigid body.
#pragma once

#include "platform/fps_weapons.h"

namespace o17::fps {

/// The damage taker nearest to `collider`: on its object, else on the nearest parent that has one
/// (a body part's hit location before the character's health); null when there is none.
Component* damageReceiver(const Collider& collider);
/// The outermost damage taker above `collider`: the character the collider belongs to (its health),
/// whatever body part was hit; null when there is none.
Component* damageOwner(const Collider& collider);
/// Pushes the rigid body of `damage.collider` and hands the damage to `receiver` (null: push only).
void dealDamage(const WeaponDamage& damage, Component* receiver);
/// The same, to the receiver of `damage.collider`.
void dealDamage(const WeaponDamage& damage);
/// The damage of a round or a blow that struck `hit` travelling along `dir` (unit), from `attacker`.
WeaponDamage shotDamage(const RaycastHit& hit, const Vec3& dir, float amount, float force, GameObject* attacker);

/// What a round shows and sounds like: its tracer from `muzzle` (automatic fire) to what it hit,
/// or to `end` when it hit nothing; where it struck, the puff and the sound of the surface struck.
void showRound(const Vec3& muzzle, const Vec3& end, const RaycastHit* hit, bool tracer);

}  // namespace o17::fps
