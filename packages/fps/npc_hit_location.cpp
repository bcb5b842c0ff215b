// SPDX-License-Identifier: MIT
// Implements NpcHitLocation (platform/fps_npc.h): a body part's damage factor and the head-shot hook.
#include "platform/fps_npc.h"

#include "platform/audio.h"
#include "platform/fps_player.h"

namespace o17 {

namespace {
// Passes a hit on one body part to the NPC's health with the amount scaled, then decides whether
// that hit was a killing head shot. The NPC's life state is read before the damage is passed on
// and again after it, so only a hit that turns alive into dead can count. A counted head shot
// raises the hit marker, plays the sound and calls the installed rule, one pointer shared by all
// hit locations.
NpcHeadShotRule installedHeadShotRule = nullptr;
}

void setNpcHeadShotRule(NpcHeadShotRule rule) { installedHeadShotRule = rule; }

NpcHealth* NpcHitLocation::target() const {
    if (NpcHealth* h = health.get()) return h;
    return gameObject()->getComponentInParent<NpcHealth>();
}

void NpcHitLocation::takeWeaponDamage(const WeaponDamage& damage) {
    NpcHealth* h = target();
    if (!h) return;
    const bool wasAlive = !h->dead;
    WeaponDamage scaled = damage;
    // Only the copy is scaled, and the caller's damage stays as it was: 20 with a factor of 2.5
    // arrives as 50.
    scaled.amount = damage.amount * damageFactor;
    h->takeWeaponDamage(scaled);
    if (!isHeadShot(damage, wasAlive, *h)) return;
    headShotCounted = true;
    HitMarkers::report(HitMarkerKind::HeadShot);
    if (auto* source = h->getComponent<AudioSource>()) source->PlayOneShot(headShotSound, headShotVolume);
    if (installedHeadShotRule) installedHeadShotRule(*this);
}

bool NpcHitLocation::isHeadShot(const WeaponDamage& damage, bool wasAlive, const NpcHealth& h) const {
    // An empty sound name turns off the marker and the rule too, not just the sound.
    if (headShotSound.empty() || headShotCounted || damage.explosion || !wasAlive || !h.dead) return false;
    const GameObject* shooter = damage.attacker;
    if (!shooter || !shooter->alive() || !shooter->getComponent<FpsPlayer>()) return false;
    return math::distance(shooter->transform().position(), transform().position()) < headShotRange;
}

void NpcHitLocation::bind(TypeBuilder<NpcHitLocation>& t) {
    t.field("damageFactor", &NpcHitLocation::damageFactor)
        .field("headShotSound", &NpcHitLocation::headShotSound)
        .field("headShotVolume", &NpcHitLocation::headShotVolume)
        .field("headShotRange", &NpcHitLocation::headShotRange)
        .field("health", &NpcHitLocation::health)
        .state("headShotCounted", &NpcHitLocation::headShotCounted);
}

}  // namespace o17
