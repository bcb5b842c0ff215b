// SPDX-License-Identifier: MIT
// Implements GrenadeProjectile (platform/fps_weapons.h): a thrown grenade's fuse and blast.
#include "platform/fps_weapons.h"

#include "packages/fps/hit_damage.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/scene.h"

#include <algorithm>
#include <vector>

namespace o17 {

namespace {
/// Seconds the blast's sound object and effect stay in the scene.
constexpr float kAftermath = 3.0f;

struct Hit {
    const Object* key = nullptr;     ///< who takes it: the character, else the rigid body
    Component* character = nullptr;  ///< the character's damage taker, or null
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    float distance = 0.0f;
};

Vec3 nearestPoint(const Bounds& b, const Vec3& p) {
    Vec3 lo = b.min(), hi = b.max();
    return Vec3(math::clamp(p.x, lo.x, hi.x), math::clamp(p.y, lo.y, hi.y), math::clamp(p.z, lo.z, hi.z));
}
/// Metres below a blast within which the ground takes its scorch mark.
constexpr float kScorchReach = 2.5f;

/// A scorch on what lies under the blast, when it burst near enough to the ground.
void markGround(const Vec3& center, float radius) {
    RaycastHit ground;
    // From the blast's centre, inside the grenade, so the cast does not meet the grenade itself.
    if (Physics::raycast(center, -math::kUp, &ground, kScorchReach))
        Effects::scorch(ground.point, ground.normal, radius);
}
}  // namespace

void GrenadeProjectile::onStart() { startRoutine(fuse(), "fuse"); }

Routine GrenadeProjectile::fuse() {
    co_await wait(fuseTime);
    Explode();
}

// Falls in a straight line to zero at the edge: damage 100 and radius 5 give 60 at distance 2. The
// first test also keeps a zero radius out of the division.
float GrenadeProjectile::damageAt(float distance) const {
    if (!(blastRadius > 0.0f) || distance >= blastRadius) return 0.0f;
    return damage * (1.0f - std::max(0.0f, distance) / blastRadius);
}

void GrenadeProjectile::Explode() {
    if (exploded) return;
    exploded = true;
    Vec3 center = transform().position();
    // Each character (or rigid body) takes the blast once, by its collider nearest to the blast.
    std::vector<Hit> hits;
    for (Collider* c : Physics::overlapSphere(center, blastRadius)) {
        if (c->gameObject() == gameObject()) continue;
        Component* character = fps::damageOwner(*c);
        const Object* key =
            character ? static_cast<const Object*>(character) : static_cast<const Object*>(c->attachedRigidbody());
        if (!key) continue;
        Vec3 nearest = nearestPoint(c->bounds(), center);
        float distance = math::distance(center, nearest);
        auto same = std::find_if(hits.begin(), hits.end(), [key](const Hit& h) { return h.key == key; });
        if (same == hits.end())
            hits.push_back(Hit{key, character, c, nearest, distance});
        else if (distance < same->distance)
            *same = Hit{key, character, c, nearest, distance};
    }
    for (const Hit& hit : hits) {
        Collider* c = hit.collider;
        if (!c->alive()) continue;
        float dealt = damageAt(hit.distance);
        float share = damage > 0.0f ? dealt / damage : 0.0f;
        Vec3 dir = math::normalized(c->bounds().center - center);
        WeaponDamage blast;
        blast.amount = dealt;
        blast.point = hit.point;
        blast.direction = dir;
        blast.force = blastForce * share;
        blast.explosion = true;
        blast.attacker = thrower.get();
        blast.collider = c;
        // A blast hurts the character as a whole, not through the body part nearest to it.
        fps::dealDamage(blast, hit.character);
    }
    Effects::explosion(center, blastRadius * 0.5f);
    markGround(center, blastRadius * 0.3f);
    AudioSource::PlayClipAtPoint(explosionSound, center);
    if (GameObject* effect = explosionEffect.get()) destroy(instantiate(*effect, center, math::identity()), kAftermath);
    destroy(gameObject());
}

void GrenadeProjectile::bind(TypeBuilder<GrenadeProjectile>& t) {
    t.field("fuseTime", &GrenadeProjectile::fuseTime)
        .field("blastRadius", &GrenadeProjectile::blastRadius)
        .field("damage", &GrenadeProjectile::damage)
        .field("blastForce", &GrenadeProjectile::blastForce)
        .field("explosionSound", &GrenadeProjectile::explosionSound)
        .field("explosionEffect", &GrenadeProjectile::explosionEffect)
        .state("thrower", &GrenadeProjectile::thrower)
        .state("exploded", &GrenadeProjectile::exploded)
        .op("Explode", &GrenadeProjectile::Explode)
        .op("fuse", &GrenadeProjectile::fuse);
}

}  // namespace o17
