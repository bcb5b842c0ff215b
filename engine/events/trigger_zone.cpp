#include "platform/physics.h"
#include "platform/scene_events.h"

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
        .field("entries", &TriggerZone::entries)
        .field("follow", &TriggerZone::follow);
}

}  // namespace o17
