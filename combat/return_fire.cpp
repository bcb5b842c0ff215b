// SPDX-License-Identifier: MIT
// ReturnFire: the target's shots at the player.
#include "combat/return_fire.h"

#include "platform/audio.h"
#include "platform/fps_player.h"
#include "platform/time.h"

namespace o17 {

void ReturnFire::onStart() { nextShot_ = Time::time() + firstShot; }

void ReturnFire::onUpdate() {
    if (Time::time() < nextShot_) return;
    nextShot_ += interval;
    fire();
}

void ReturnFire::fire() {
    GameObject* target = player.get();
    auto* shot = target ? target->getComponent<FpsPlayer>() : nullptr;
    if (!shot || shot->hitPoints <= 0) return;
    ++shots;
    // Heard where he fires from, as the player hears a distant rifle.
    AudioSource::PlayClipAtPoint(shotClip, transform().position());
    shot->ApplyDamage(damage);
}

void ReturnFire::bind(TypeBuilder<ReturnFire>& t) {
    t.field("player", &ReturnFire::player)
        .field("firstShot", &ReturnFire::firstShot)
        .field("interval", &ReturnFire::interval)
        .field("damage", &ReturnFire::damage)
        .field("shotClip", &ReturnFire::shotClip)
        .state("shots", &ReturnFire::shots);
}

}  // namespace o17
