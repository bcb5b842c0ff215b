// SPDX-License-Identifier: MIT
// The hierarchy and activation: creating objects and components, parenting, active and enabled
// flags, and the frame lists a behaviour joins when its class overrides a hook.
#include "engine/core/world.h"

#include "engine/core/layout_watch.h"
#include "platform/log.h"

#include <algorithm>

namespace o17 {

// Keeps the object tree, the activation flags and the lists read by the frame loop in step. A
// change of parent, active flag or scene membership can lead to activateTree or deactivateTree,
// which walk the subtree and run component hooks through enableComponent and disableComponent.
// Those use updateLive and setLive to fill or null a behaviour's entries in the ticking lists. A
// behaviour takes its places there when first enabled, and pruneHookList closes the gaps left by
// destroyed ones.
GameObject* World::create(const std::string& name, bool inScene) {
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    changed();
    ownedIndex_[raw] = owned_.size();
    owned_.push_back(std::move(go));
    if (inScene) {
        raw->inScene_ = true;
        roots_.push_back(raw);
        activateTree(*raw);
    }
    return raw;
}

Component* World::addComponent(GameObject& go, const TypeInfo& type) {
    if (!type.create) {
        Debug::error("cannot add component of abstract type " + type.name);
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    c->owner_ = &go;
    c->type_ = &type;
    Component* raw = c.get();
    go.components_.push_back(std::move(c));
    // Joined before any hook runs, so a componentsOf call made from onCreate already finds the new
    // component.
    joinTypedLists(*raw);
    changed();
    // On a staged or inactive object the hooks wait until activateTree reaches the component.
    if (go.inScene_ && go.activeInHierarchy_) enableComponent(*raw);
    return raw;
}

void World::detach(GameObject& go) {
    if (go.parent_) {
        auto& sib = go.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &go), sib.end());
        go.parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
    }
}

void World::replaceStagedChild(GameObject& original, GameObject& copy, size_t index) {
    GameObject* parent = original.parent_;
    if (!parent) return;
    auto& sib = parent->children_;
    // The index is only a hint: if another child stands there, the original is searched for, and
    // nothing changes when it is not found.
    if (index >= sib.size() || sib[index] != &original)
        index = static_cast<size_t>(std::find(sib.begin(), sib.end(), &original) - sib.begin());
    if (index == sib.size()) return;
    changed();
    sib[index] = &copy;
    copy.parent_ = parent;
    copy.transform_.markStale();
    original.parent_ = nullptr;
    original.transform_.markStale();
}

void World::setParent(GameObject& child, GameObject* parent) {
    if (child.parent_ == parent) return;
    // Climbs from the new parent; meeting the child, even at the first step, means the move would
    // close a loop in the tree.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == &child) {
            Debug::error("cannot parent " + child.name + " under its own descendant");
            return;
        }
    changed();
    bool wasActive = child.activeInHierarchy_;
    bool inScene = child.inScene_;
    // A staged root is in neither a child list nor roots_, so there is nothing to take it out of.
    if (inScene || child.parent_) detach(child);
    child.parent_ = parent;
    child.transform_.markStale();
    if (parent) {
        parent->children_.push_back(&child);
    } else if (inScene) {
        roots_.push_back(&child);
    }
    if (!inScene && parent && parent->inScene_) {
        enterScene(child);
        return;
    }
    if (!inScene) return;
    // Hooks run only when the effective state changes: moving an active object between two active
    // parents runs none.
    bool nowActive = child.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (nowActive && !wasActive) activateTree(child);
    if (!nowActive && wasActive) deactivateTree(child);
}

void World::enterScene(GameObject& root) {
    // A staged tree is never among the roots, so a root that was staged is added without a search.
    const bool wasStaged = !root.inScene_;
    changed();
    // The whole tree is marked as in the scene before the first hook, so hooks that add components
    // or switch objects within it get in-scene behaviour.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->inScene_ = true;
        for (GameObject* ch : g->children_) stack.push_back(ch);
    }
    if (!root.parent_ && wasStaged) roots_.push_back(&root);
    bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    if (root.activeSelf_ && parentActive) activateTree(root);
}

void World::setActive(GameObject& go, bool on) {
    if (go.activeSelf_ == on) return;
    go.activeSelf_ = on;
    LayoutWatch::note(go);
    // A staged object only records the flag; enterScene reads it later.
    if (!go.inScene_ || !go.alive()) return;
    bool parentActive = !go.parent_ || go.parent_->activeInHierarchy_;
    if (on && parentActive && !go.activeInHierarchy_) activateTree(go);
    if (!on && go.activeInHierarchy_) deactivateTree(go);
}

void World::activateTree(GameObject& go) {
    if (!go.alive() || !go.activeSelf_) return;
    // Set before the hooks so that the loops below stop if a hook deactivates this object.
    go.activeInHierarchy_ = true;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
        Component& c = *go.components_[i];
        if (c.alive()) enableComponent(c);
    }
    for (size_t i = 0; i < go.children_.size() && go.activeInHierarchy_; ++i) {
        GameObject* ch = go.children_[i];
        // A hook may already have activated this child, which must not be walked twice.
        if (ch->activeSelf_ && !ch->activeInHierarchy_) activateTree(*ch);
    }
}

void World::deactivateTree(GameObject& go) {
    go.activeInHierarchy_ = false;
    for (size_t i = 0; i < go.components_.size(); ++i) disableComponent(*go.components_[i]);
    for (size_t i = 0; i < go.children_.size(); ++i)
        if (go.children_[i]->activeInHierarchy_) deactivateTree(*go.children_[i]);
}

void World::enableComponent(Component& c) {
    GameObject& go = *c.owner_;
    if (!c.created_) {
        c.created_ = true;
        // The list places must exist before onCreate, as setLive finds a behaviour's entries
        // through them. onCreate runs once, even for a disabled behaviour, because enabled_ is
        // checked further down.
        if (auto* b = asBehaviour(c)) joinHookLists(*b);
        c.onCreate();
        // onCreate may have destroyed the component or deactivated its object; onEnable must not
        // follow then.
        if (!c.alive() || !go.activeInHierarchy_) return;
    }
    auto* b = asBehaviour(c);
    if (b && !b->enabled_) return;
    // This flag pairs each onEnable with one onDisable, and is set first so that a nested call
    // from the hook does not repeat it.
    if (!c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    if (b) updateLive(*b);
}

void World::disableComponent(Component& c) {
    if (!c.created_) return;
    auto* b = asBehaviour(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        // The ticking entries go null before onDisable, so a frame pass in progress skips this
        // behaviour from here on.
        if (b) setLive(*b, false);
        c.onDisable();
    }
    if (b) {
        updateLive(*b);
        // Passing false spares routines started to survive deactivation; destruction passes true
        // and ends those too.
        stopRoutines(*b, nullptr, false);
    }
}

void World::setEnabled(Behaviour& b, bool on) {
    if (b.enabled_ == on) return;
    b.enabled_ = on;
    GameObject& go = *b.owner_;
    if (!go.inScene_ || !go.activeInHierarchy_ || !b.alive()) return;
    if (on) {
        enableComponent(b);
    } else if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        setLive(b, false);
        b.onDisable();
    }
    updateLive(b);
}

const std::vector<Component*>& World::componentsOf(const TypeInfo& type) {
    for (const TypedList& list : typedLists_)
        if (list.type == &type) return list.members;
    // A new list starts with the components there are, in creation order (objects, then components).
    TypedList& list = typedLists_.emplace_back(TypedList{&type, {}});
    for (auto& go : owned_)
        for (auto& c : go->components_)
            if (c->type_->isA(type)) list.members.push_back(c.get());
    return list.members;
}

void World::joinTypedLists(Component& c) {
    for (TypedList& list : typedLists_)
        if (c.type_->isA(*list.type)) list.members.push_back(&c);
}

void World::joinHookLists(Behaviour& b) {
    const unsigned hooks = b.type_->hooks;
    HookPlaces& places = hookPlaces_[b.slot_];
    for (size_t k = 0; k < kHookLists; ++k) {
        if (!(hooks & kHookListFlags[k])) continue;
        // The place is the index the next push takes, and it is the same in members and ticking.
        // The entry starts null until the behaviour is live and started.
        places.at[k] = static_cast<uint32_t>(hookLists_[k].members.size());
        hookLists_[k].members.push_back(&b);
        hookLists_[k].ticking.push_back(nullptr);
    }
}

void World::setLive(Behaviour& b, bool live) {
    b.live_ = live;
    // A live behaviour that has not started stays null here; runStarts sets started_ and calls
    // setLive again to fill the entry just before onStart.
    Behaviour* entry = b.live_ && b.started_ ? &b : nullptr;
    const HookPlaces& places = hookPlaces_[b.slot_];
    for (size_t k = 0; k < kHookLists; ++k)
        if (places.at[k] != kNotListed) hookLists_[k].ticking[places.at[k]] = entry;
}

void World::updateLive(Behaviour& b) {
    setLive(b, b.alive() && b.enabled_ && b.created_ && b.enabledCalled_ && b.owner_->activeInHierarchy_);
    // startQueued_ keeps a behaviour switched off and on before its start from being queued twice.
    if (b.live_ && !b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startList_.push_back(&b);
    }
}

void World::pruneHookList(size_t k) {
    HookList& list = hookLists_[k];
    size_t kept = 0;
    for (size_t i = 0; i < list.members.size(); ++i) {
        Behaviour* b = list.members[i];
        // Survivors slide down in order and their places follow: with A, B, C and B destroyed, C
        // moves from 2 to 1. This reads the destroyed behaviours, so it must run before their
        // memory is freed.
        if (!b->alive()) continue;
        list.members[kept] = b;
        list.ticking[kept] = list.ticking[i];
        hookPlaces_[b->slot_].at[k] = static_cast<uint32_t>(kept);
        ++kept;
    }
    list.members.resize(kept);
    list.ticking.resize(kept);
}

}  // namespace o17
