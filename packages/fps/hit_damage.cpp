// SPDX-License-Identifier: MIT
// Implements hit damage: how the player's weapons and grenades hurt and push what they hit.
#include "packages/fps/hit_damage.h"

#include "packages/fps/hit_surface.h"

#include "platform/audio.h"
#include "platform/effects.h"

namespace o17::fps {

namespace {
// Finds who is hurt by a hit, then pushes and damages it. A weapon builds its WeaponDamage with
// shotDamage and passes it to dealDamage, which climbs from the collider to the nearest live
// damage taker; a blast looks up the outermost taker itself and hands it in. Showing the round is
// separate from hurting, so showRound changes no health.
Component* takerOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->alive() && dynamic_cast<DamageTaker*>(c.get())) return c.get();
    return nullptr;
}
}  // namespace

Component* damageReceiver(const Collider& collider) {
    for (GameObject* o = collider.gameObject(); o; o = o->parent())
        if (Component* c = takerOn(*o)) return c;
    return nullptr;
}

Component* damageOwner(const Collider& collider) {
    Component* outermost = nullptr;
    // The climb goes on to the root instead of stopping at the first match, so the last taker
    // found wins.
    for (GameObject* o = collider.gameObject(); o; o = o->parent())
        if (Component* c = takerOn(*o)) outermost = c;
    return outermost;
}

void dealDamage(const WeaponDamage& damage, Component* receiver) {
    Collider* collider = damage.collider;
    if (!collider || !collider->alive()) return;
    // The push needs no receiver, so a loose body without a damage taker still moves.
    if (Rigidbody* body = collider->attachedRigidbody(); body && !body->isKinematic && damage.force > 0.0f)
        body->addForce(damage.direction * damage.force, ForceMode::Impulse);
    // The cast result is used unchecked: a receiver must implement DamageTaker, as those found by
    // takerOn do.
    if (receiver && receiver->alive() && damage.amount > 0.0f)
        dynamic_cast<DamageTaker*>(receiver)->takeWeaponDamage(damage);
}

void dealDamage(const WeaponDamage& damage) {
    if (damage.collider && damage.collider->alive()) dealDamage(damage, damageReceiver(*damage.collider));
}

void showRound(const Vec3& muzzle, const Vec3& end, const RaycastHit* hit, bool tracer) {
    if (tracer) Effects::tracer(muzzle, hit ? hit->point : end);
    if (!hit || !hit->collider) return;
    Effects::Surface surface = surfaceOf(*hit->collider);
    Effects::impact(hit->point, hit->normal, surface);
    AudioSource::PlayClipAtPoint(hitSoundOf(surface), hit->point, surface == Effects::Surface::Flesh ? 0.5f : 0.35f,
                                 40.0f);
}

WeaponDamage shotDamage(const RaycastHit& hit, const Vec3& dir, float amount, float force, GameObject* attacker) {
    // The melee and explosion flags are left at their defaults; a caller that needs one sets it on
    // the result.
    WeaponDamage d;
    d.amount = amount;
    d.point = hit.point;
    d.direction = dir;
    d.force = force;
    d.attacker = attacker;
    d.collider = hit.collider;
    return d;
}

}  // namespace o17::fps
