// SPDX-License-Identifier: MIT
// Destruction: an object reads as gone at once; its hooks run and its memory goes at the end of
// the frame (or when a delayed destroy falls due).
#include "engine/core/world.h"

#include <algorithm>

namespace o17 {

void World::destroy(Object* o, float delay) {
    if (!o || !o->alive()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Handle<Object>(o), time.time + delay});
        return;
    }
    changed();
    std::vector<Component*> comps;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->alive_ = false;
            for (auto& c : g->components_) comps.push_back(c.get());
            for (GameObject* ch : g->children_) stack.push_back(ch);
        }
    } else {
        comps.push_back(static_cast<Component*>(o));
    }
    for (Component* c : comps) {
        c->alive_ = false;
        if (auto* b = asBehaviour(*c)) setLive(*b, false);
    }
    destroyQueue_.push_back(o);
}

void World::destroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        destroyTree(go);
        return;
    }
    auto* c = static_cast<Component*>(o);
    GameObject* owner = c->owner_;
    if (c->created_) {
        c->created_ = false;
        if (c->enabledCalled_) c->onDisable();
        c->enabledCalled_ = false;
        c->onDestroy();
    }
    if (auto* b = asBehaviour(*c)) stopRoutines(*b, nullptr, true);
    listsDirty_ = true;
    auto& comps = owner->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> keep = std::move(*it);
            comps.erase(it);
            pendingFree_.push_back(std::move(keep));
            break;
        }
}

void World::destroyTree(GameObject* go) {
    // Hooks first (the whole subtree sees on-disable and on-destroy), then free bottom-up.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (GameObject* ch : g->children_) stack.push_back(ch);
    }
    for (GameObject* g : order) {
        g->alive_ = false;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            c.alive_ = false;
            if (auto* b = asBehaviour(c)) {
                setLive(*b, false);
                stopRoutines(*b, nullptr, true);
            }
            if (c.created_) {
                c.created_ = false;
                if (c.enabledCalled_) {
                    c.enabledCalled_ = false;
                    c.onDisable();
                }
                c.onDestroy();
            }
        }
    }
    listsDirty_ = true;
    changed();
    // A root or a template leaves its list when the memory goes (one pass for all of them, so
    // freeing a whole scene costs what it holds).
    if (go->parent_) detach(*go);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        auto idx = ownedIndex_.find(g);
        if (idx == ownedIndex_.end()) continue;
        size_t i = idx->second;
        ownedIndex_.erase(idx);
        std::unique_ptr<GameObject> keep = std::move(owned_[i]);
        if (i + 1 != owned_.size()) {
            owned_[i] = std::move(owned_.back());
            ownedIndex_[owned_[i].get()] = i;
        }
        owned_.pop_back();
        for (auto& c : keep->components_) pendingFree_.push_back(std::move(c));
        keep->components_.clear();
        keep->children_.clear();
        pendingFreeObjects_.push_back(std::move(keep));
    }
}

void World::discardStaged(GameObject* root) {
    if (root) destroyTree(root);
    freePending();
}

void World::discardStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) destroyTree(root);
    freePending();
}

void World::freePending() {
    // Frame lists and typed lists drop destroyed components before the memory goes.
    if (listsDirty_) {
        std::erase_if(roots_, [](GameObject* g) { return !g->alive(); });
        std::erase_if(templates_, [](GameObject* g) { return !g->alive(); });
        std::erase_if(startList_, [](Behaviour* b) { return !b->alive(); });
        for (size_t k = 0; k < kHookLists; ++k) pruneHookList(k);
        for (TypedList& list : typedLists_) std::erase_if(list.members, [](Component* c) { return !c->alive(); });
        listsDirty_ = false;
    }
    pendingFree_.clear();
    pendingFreeObjects_.clear();
}

void World::flushDestroys() {
    double now = time.time;
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= now + 1e-9) {
            Object* o = delayedDestroys_[i].target.get();
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
            destroy(o, 0);
        } else {
            ++i;
        }
    }
    // Destroy hooks may destroy more; loop until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        for (Object* o : batch) {
            // A child queued on its own after its parent's tree went is already freed.
            bool stillOwned = false;
            if (auto* go = dynamic_cast<GameObject*>(o)) stillOwned = ownedIndex_.count(go) != 0;
            else stillOwned = isLiveComponentPointer(o);
            if (stillOwned) destroyNow(o);
        }
    }
    freePending();
}

}  // namespace o17
