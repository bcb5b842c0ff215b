#include "packages/fps/hit_damage.h"

namespace o17::fps {

Component* damageReceiver(const Collider& collider) {
    for (GameObject* o = collider.gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (c->alive() && dynamic_cast<DamageTaker*>(c.get())) return c.get();
    return nullptr;
}

void dealDamage(const WeaponDamage& damage) {
    Collider* collider = damage.collider;
    if (!collider || !collider->alive()) return;
    if (Rigidbody* body = collider->attachedRigidbody(); body && !body->isKinematic && damage.force > 0.0f)
        body->addForce(damage.direction * damage.force, ForceMode::Impulse);
    if (damage.amount <= 0.0f) return;
    if (Component* receiver = damageReceiver(*collider)) dynamic_cast<DamageTaker*>(receiver)->takeWeaponDamage(damage);
}

}  // namespace o17::fps
