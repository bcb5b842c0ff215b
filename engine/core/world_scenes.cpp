// SPDX-License-Identifier: MIT
// Scene swapping: a new scene is built first, then the old one goes and the new roots enter.
#include "engine/core/world.h"

#include "platform/log.h"

namespace o17 {

bool World::loadSceneNow(const std::string& scene, std::string& error) {
    if (!sceneSource_) {
        error = "no scene source";
        return false;
    }
    BuiltScene built;
    if (!sceneSource_(scene, built, error)) return false;
    // The new scene is built; only now does the old one go (a broken scene leaves it running).
    std::vector<GameObject*> old = roots_;
    for (GameObject* r : old)
        if (!r->surviveLoads_ && r->alive()) destroy(r, 0);
    for (GameObject* t : std::vector<GameObject*>(templates_)) destroy(t, 0);
    flushDestroys();
    // Delayed destroys of the old scene's objects are void now; a survivor's still stand.
    std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.target.get(); });
    templates_ = built.templates;
    currentScene_ = scene;
    time.levelLoadTime = time.time;
    for (GameObject* r : built.roots) enterScene(*r);
    for (Subsystem* s : subsystems_) s->sceneLoaded(scene);
    return true;
}

void World::performLoad() {
    hasPendingLoad_ = false;
    std::string name = pendingLoad_;
    std::string error;
    if (!loadSceneNow(name, error)) Debug::error("scene \"" + name + "\" not loaded: " + error);
}

void World::reset() {
    hasPendingLoad_ = false;
    resumesThisFrame_ = 0;
    deliveriesThisFrame_ = 0;
    for (GameObject* r : std::vector<GameObject*>(roots_)) destroy(r, 0);
    for (GameObject* t : std::vector<GameObject*>(templates_)) destroy(t, 0);
    delayedDestroys_.clear();
    flushDestroys();
    // Staged or detached leftovers.
    while (!owned_.empty()) destroyTree(owned_.back().get());
    freePending();
    for (auto& [id, st] : routines_) st.handle.destroy();
    routines_.clear();
    ownerRoutines_.clear();
    gameTimers_ = {};
    realTimers_ = {};
    nextFrame_.clear();
    startList_.clear();
    for (HookList& list : hookLists_) list = {};
    for (TypedList& list : typedLists_) list.members.clear();
    changed();
    time = TimeState{};
    currentScene_.clear();
}

}  // namespace o17
