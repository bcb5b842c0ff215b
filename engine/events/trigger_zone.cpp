// SPDX-License-Identifier: MIT
// Implements TriggerZone (platform/scene_events.h): scene events fired when a tagged body enters or leaves.
#include "platform/scene_events.h"

#include "platform/physics.h"

namespace o17 {
namespace {

/// A character's body parts carry their own colliders: the tag may sit on any object above them.
bool carriesTag(const GameObject* go, const std::string& tag) {
    for (; go; go = go->parent())
        if (go->compareTag(tag)) return true;
    return false;
}

}  // namespace

void TriggerZone::onTriggerEnter(Collider& other) {
    if (once && entries > 0) return;
    if (!tagFilter.empty() && !carriesTag(other.gameObject(), tagFilter)) return;
    ++entries;
    onEnter.invoke();
}

void TriggerZone::onLateUpdate() {
    GameObject* carrier = follow.get();
    if (!carrier) return;
    transform().setPosition(carrier->transform().position());
    transform().setRotation(carrier->transform().rotation());
}

void TriggerZone::bind(TypeBuilder<TriggerZone>& t) {
    t.field("tagFilter", &TriggerZone::tagFilter)
        .field("once", &TriggerZone::once)
        .field("onEnter", &TriggerZone::onEnter)
        .state("entries", &TriggerZone::entries)
        .field("follow", &TriggerZone::follow);
}

}  // namespace o17
