#include "engine/core/world.h"

#include "engine/core/frame_profile.h"
#include "engine/core/input_state.h"
#include "engine/core/ui_state.h"
#include "platform/log.h"

#include <algorithm>

namespace o17 {

World& World::get() {
    static World w;
    return w;
}

Object* resolveHandle(uint32_t slot, uint32_t generation) { return World::get().resolve(slot, generation); }

Object::Object() { World::get().allocSlot(this); }
Object::~Object() { World::get().freeSlot(this); }

// ---------------------------------------------------------------- handles

uint32_t World::allocSlot(Object* o) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
        hookPlaces_.push_back({});
    }
    slots_[index].obj = o;
    hookPlaces_[index] = {};
    o->slot_ = index;
    o->gen_ = slots_[index].gen;
    return index;
}

void World::freeSlot(Object* o) {
    if (o->slot_ == 0 || o->slot_ >= slots_.size()) return;
    Slot& s = slots_[o->slot_];
    if (s.obj != o) return;
    s.obj = nullptr;
    ++s.gen;
    freeSlots_.push_back(o->slot_);
}

// ---------------------------------------------------------------- objects

GameObject* World::create(const std::string& name, bool inScene) {
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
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

void World::setParent(GameObject& child, GameObject* parent) {
    if (child.parent_ == parent) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == &child) {
            Debug::error("cannot parent " + child.name + " under its own descendant");
            return;
        }
    bool wasActive = child.activeInHierarchy_;
    bool inScene = child.inScene_;
    if (inScene || child.parent_) detach(child);
    child.parent_ = parent;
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
    bool nowActive = child.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (nowActive && !wasActive) activateTree(child);
    if (!nowActive && wasActive) deactivateTree(child);
}

void World::enterScene(GameObject& root) {
    // A staged tree is never among the roots, so a root that was staged is added without a search.
    const bool wasStaged = !root.inScene_;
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
    if (!go.inScene_ || !go.alive()) return;
    bool parentActive = !go.parent_ || go.parent_->activeInHierarchy_;
    if (on && parentActive && !go.activeInHierarchy_) activateTree(go);
    if (!on && go.activeInHierarchy_) deactivateTree(go);
}

void World::activateTree(GameObject& go) {
    if (!go.alive() || !go.activeSelf_) return;
    go.activeInHierarchy_ = true;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
        Component& c = *go.components_[i];
        if (c.alive()) enableComponent(c);
    }
    for (size_t i = 0; i < go.children_.size() && go.activeInHierarchy_; ++i) {
        GameObject* ch = go.children_[i];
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
        if (auto* b = dynamic_cast<Behaviour*>(&c)) joinHookLists(*b);
        c.onCreate();
        if (!c.alive() || !go.activeInHierarchy_) return;
    }
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b && !b->enabled_) return;
    if (!c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    if (b) updateLive(*b);
}

void World::disableComponent(Component& c) {
    if (!c.created_) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        if (b) setLive(*b, false);
        c.onDisable();
    }
    if (b) {
        updateLive(*b);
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

void World::joinHookLists(Behaviour& b) {
    const unsigned hooks = b.type_->hooks;
    HookPlaces& places = hookPlaces_[b.slot_];
    for (size_t k = 0; k < kHookLists; ++k) {
        if (!(hooks & kHookListFlags[k])) continue;
        places.at[k] = static_cast<uint32_t>(hookLists_[k].members.size());
        hookLists_[k].members.push_back(&b);
        hookLists_[k].ticking.push_back(nullptr);
    }
}

void World::setLive(Behaviour& b, bool live) {
    b.live_ = live;
    Behaviour* entry = b.live_ && b.started_ ? &b : nullptr;
    const HookPlaces& places = hookPlaces_[b.slot_];
    for (size_t k = 0; k < kHookLists; ++k)
        if (places.at[k] != kNotListed) hookLists_[k].ticking[places.at[k]] = entry;
}

void World::updateLive(Behaviour& b) {
    setLive(b, b.alive() && b.enabled_ && b.created_ && b.enabledCalled_ && b.owner_->activeInHierarchy_);
    if (b.live_ && !b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startList_.push_back(&b);
    }
}

// ---------------------------------------------------------------- destruction

void World::destroy(Object* o, float delay) {
    if (!o || !o->alive()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Handle<Object>(o), time.time + delay});
        return;
    }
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
        if (auto* b = dynamic_cast<Behaviour*>(c)) setLive(*b, false);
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
    if (auto* b = dynamic_cast<Behaviour*>(c)) stopRoutines(*b, nullptr, true);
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
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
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
    if (go->inScene_ || go->parent_) detach(*go);
    templates_.erase(std::remove(templates_.begin(), templates_.end(), go), templates_.end());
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

void World::pruneHookList(size_t k) {
    HookList& list = hookLists_[k];
    size_t kept = 0;
    for (size_t i = 0; i < list.members.size(); ++i) {
        Behaviour* b = list.members[i];
        if (!b->alive()) continue;
        list.members[kept] = b;
        list.ticking[kept] = list.ticking[i];
        hookPlaces_[b->slot_].at[k] = static_cast<uint32_t>(kept);
        ++kept;
    }
    list.members.resize(kept);
    list.ticking.resize(kept);
}

void World::freePending() {
    // Frame lists drop destroyed behaviours before the memory goes.
    if (listsDirty_) {
        std::erase_if(startList_, [](Behaviour* b) { return !b->alive(); });
        for (size_t k = 0; k < kHookLists; ++k) pruneHookList(k);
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

bool World::isLiveComponentPointer(Object* o) const {
    // Components are only reached through their slot; a freed one no longer owns it.
    return o->slot_ < slots_.size() && slots_[o->slot_].obj == o;
}

// ---------------------------------------------------------------- instantiate

GameObject* World::cloneTree(const GameObject& original) {
    // Objects and components first, recording which copy stands for which original, so that
    // the fields copied afterwards can point their references into the copy.
    std::unordered_map<const Object*, Object*> remap;
    std::vector<std::pair<const Component*, Component*>> components;
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& src, GameObject* parent) {
        GameObject* dst = create(src.name, false);
        dst->tag = src.tag;
        dst->layer = src.layer;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.localPosition = src.transform_.localPosition;
        dst->transform_.localRotation = src.transform_.localRotation;
        dst->transform_.localScale = src.transform_.localScale;
        if (parent) {
            dst->parent_ = parent;
            parent->children_.push_back(dst);
        }
        remap[&src] = dst;
        for (auto& c : src.components_) {
            if (!c->alive()) continue;
            std::unique_ptr<Component> cc = c->type_->create();
            cc->owner_ = dst;
            cc->type_ = c->type_;
            remap[c.get()] = cc.get();
            components.push_back({c.get(), cc.get()});
            dst->components_.push_back(std::move(cc));
        }
        for (GameObject* ch : src.children_)
            if (ch->alive()) copy(*ch, dst);
        return dst;
    };
    GameObject* root = copy(original, nullptr);
    for (auto& [from, to] : components) {
        copyFields(*from, *to, remap);
        if (auto* b = dynamic_cast<const Behaviour*>(from)) static_cast<Behaviour&>(*to).enabled_ = b->enabled_;
        to->copyFrom(*from);
    }
    return root;
}

namespace {
Value remapValue(const Value& v, const std::unordered_map<const Object*, Object*>& remap) {
    if (v.kind() == Value::Kind::Ref) {
        auto it = remap.find(v.asRef());
        return it == remap.end() ? v : Value::ref(it->second);
    }
    if (v.kind() == Value::Kind::List) {
        std::vector<Value> items;
        items.reserve(v.asList().size());
        for (const Value& x : v.asList()) items.push_back(remapValue(x, remap));
        return Value::list(std::move(items));
    }
    return v;
}
}  // namespace

void World::copyFields(const Component& from, Component& to,
                       const std::unordered_map<const Object*, Object*>& remap) const {
    for (const FieldInfo* f : from.type_->allFields()) {
        if (f->isStatic) continue;
        std::string err;
        if (!f->set(to, remapValue(f->get(from), remap), err))
            Debug::error("instantiate: " + from.type_->name + "." + f->name + ": " + err);
    }
}

GameObject* World::instantiate(const GameObject& original, Transform* parent, bool keepPose, const Vec3& pos,
                               const Quat& rot) {
    GameObject* copy = cloneTree(original);
    if (parent) {
        copy->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(copy);
    }
    if (!keepPose) {
        copy->transform_.setPosition(pos);
        copy->transform_.setRotation(rot);
    } else {
        // The copy keeps the original's world pose, also when the original is a child and the copy a root.
        copy->transform_.setPosition(original.transform().position());
        copy->transform_.setRotation(original.transform().rotation());
    }
    bool parentInScene = !parent || parent->gameObject()->inScene_;
    if (parentInScene) enterScene(*copy);
    return copy;
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Behaviour& owner, Routine r, const std::string& name, bool survivesDeactivate) {
    auto h = r.release();
    if (!h) return 0;
    if (!owner.alive()) {
        h.destroy();
        return 0;
    }
    // Deactivation stops routines, so one started while inactive would run unseen and never be stopped.
    if (!survivesDeactivate && !owner.gameObject()->activeInHierarchy()) {
        h.destroy();
        Debug::error("routine " + (name.empty() ? std::string("(unnamed)") : name) +
                     " not started: " + scenePath(owner.gameObject()) + " is inactive");
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    h.promise().id = id;
    RoutineState st;
    st.handle = h;
    st.owner = &owner;
    st.name = name;
    st.survivesDeactivate = survivesDeactivate;
    routines_.emplace(id, std::move(st));
    ownerRoutines_[&owner].push_back(id);
    resume(id);
    return id;
}

void World::resume(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    if (++resumesThisFrame_ > kMaxResumesPerFrame) {
        if (resumesThisFrame_ == kMaxResumesPerFrame + 1)
            Debug::error("runaway routine '" + it->second.name + "': too many resumes in one frame; stopped");
        stopRoutine(id);
        return;
    }
    RoutineId prev = running_;
    running_ = id;
    it->second.executing = true;
    it->second.handle.resume();
    running_ = prev;
    it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.executing = false;
    if (it->second.stopRequested) {
        stopRoutine(id);
        return;
    }
    if (it->second.handle.done()) finishRoutine(id);
}

void World::finishRoutine(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    std::vector<RoutineId> joiners = std::move(it->second.joiners);
    stopRoutine(id);
    for (RoutineId j : joiners) resume(j);
}

void World::stopRoutine(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    if (it->second.executing) {
        it->second.stopRequested = true;
        return;
    }
    RoutineState st = std::move(it->second);
    routines_.erase(it);
    auto own = ownerRoutines_.find(st.owner);
    if (own != ownerRoutines_.end()) {
        auto& v = own->second;
        v.erase(std::remove(v.begin(), v.end(), id), v.end());
        if (v.empty()) ownerRoutines_.erase(own);
    }
    st.handle.destroy();
}

void World::stopRoutines(Behaviour& owner, const std::string* name, bool includeSurvivors) {
    auto own = ownerRoutines_.find(&owner);
    if (own == ownerRoutines_.end()) return;
    std::vector<RoutineId> ids = own->second;
    for (RoutineId id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        if (name && it->second.name != *name) continue;
        if (!includeSurvivors && it->second.survivesDeactivate) continue;
        stopRoutine(id);
    }
}

void World::stopRoutinesWithPrefix(Behaviour& owner, const std::string& prefix) {
    auto own = ownerRoutines_.find(&owner);
    if (own == ownerRoutines_.end()) return;
    std::vector<RoutineId> ids = own->second;
    for (RoutineId id : ids) {
        auto it = routines_.find(id);
        if (it != routines_.end() && it->second.name.rfind(prefix, 0) == 0) stopRoutine(id);
    }
}

bool World::hasRoutine(const Behaviour& owner, const std::string& name) const {
    auto own = ownerRoutines_.find(&owner);
    if (own == ownerRoutines_.end()) return false;
    for (RoutineId id : own->second) {
        auto it = routines_.find(id);
        if (it != routines_.end() && !it->second.stopRequested && it->second.name == name) return true;
    }
    return false;
}

void World::scheduleWait(RoutineId id, double seconds, bool realtime) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    uint64_t token = nextToken_++;
    it->second.waitToken = token;
    double base = realtime ? time.unscaledTime : time.time;
    (realtime ? realTimers_ : gameTimers_).push({base + std::max(0.0, seconds), token, id});
}

void World::scheduleNextFrame(RoutineId id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.waitToken = nextToken_++;
    nextFrame_.push_back(id);
}

void World::joinRoutine(RoutineId parent, RoutineId child) {
    auto p = routines_.find(parent);
    auto c = routines_.find(child);
    if (p == routines_.end()) return;
    p->second.waitToken = nextToken_++;
    if (c == routines_.end()) {
        nextFrame_.push_back(parent);  // child already gone: go on next frame
        return;
    }
    c->second.joiners.push_back(parent);
}

void World::runTimers(TimerQueue& q, double now, uint64_t tokenLimit) {
    // Waits made during this frame (token at or past the limit) are held back to a later frame.
    std::vector<Timer> later;
    while (!q.empty() && q.top().due <= now + 1e-7) {
        Timer t = q.top();
        q.pop();
        if (t.token >= tokenLimit) {
            later.push_back(t);
            continue;
        }
        auto it = routines_.find(t.id);
        if (it == routines_.end() || it->second.waitToken != t.token) continue;
        resume(t.id);
    }
    for (const Timer& t : later) q.push(t);
}

void World::runDueRoutines() {
    // A wait made during this frame (in a hook, or by a routine resumed here) goes on in a later
    // frame: a next-frame or zero wait never resumes in the frame that made it, nor twice in one.
    const uint64_t tokenLimit = frameFirstToken_;
    std::vector<RoutineId> due;
    due.swap(nextFrame_);
    for (RoutineId id : due) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        if (it->second.waitToken >= tokenLimit) {
            nextFrame_.push_back(id);
            continue;
        }
        resume(id);
    }
    runTimers(gameTimers_, time.time, tokenLimit);
    runTimers(realTimers_, time.unscaledTime, tokenLimit);
}

// ---------------------------------------------------------------- frame

template <class Fn>
void World::forEachLive(size_t k, Fn&& fn) {
    // Only the list is read to decide: a frame touches a behaviour just for its call. Those that
    // join during the pass wait for the next frame; those that stop ticking read as null at once.
    std::vector<Behaviour*>& ticking = hookLists_[k].ticking;
    const size_t n = ticking.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = ticking[i]) fn(b);
}

void World::runStarts() {
    // Starting a behaviour may make others live; they start in the same pass.
    for (size_t i = 0; i < startList_.size(); ++i) {
        Behaviour* b = startList_[i];
        b->startQueued_ = false;
        if (!b->live_ || b->started_) continue;
        b->started_ = true;
        setLive(*b, true);
        b->onStart();
    }
    startList_.clear();
}

void World::fixedSteps() {
    time.fixedAccumulator += time.delta;
    int steps = 0;
    while (time.fixedAccumulator >= time.fixedDelta - 1e-7 && steps < 8) {
        time.fixedAccumulator -= time.fixedDelta;
        ++steps;
        time.inFixedStep = true;
        for (Subsystem* s : subsystems_) s->fixedStep(time.fixedDelta);
        forEachLive(kFixedHooks, [](Behaviour* b) { b->onFixedUpdate(); });
        for (Subsystem* s : subsystems_) s->afterFixedStep();
        time.inFixedStep = false;
    }
    if (steps == 8) time.fixedAccumulator = 0;  // spiral guard: drop the backlog
}

void World::frame(float realDelta) {
    int64_t frameStartNs = steadyNowNs();
    FrameProfile::get().beginFrame();
    resumesThisFrame_ = 0;
    frameFirstToken_ = nextToken_;
    // 0. Time.
    time.unscaledDelta = realDelta;
    time.unscaledTime += realDelta;
    time.delta = realDelta * time.scale;
    time.time += time.delta;
    time.smoothDelta = time.frameCount == 0 ? time.delta : time.smoothDelta * 0.8f + time.delta * 0.2f;
    ++time.frameCount;
    // 1. Physics in fixed steps of game time: step, every-physics-step hooks, trigger enters.
    fixedSteps();
    // 2. Input: latch what was pressed and released for this frame.
    inputBeginFrame();
    // 3. On-start of behaviours that have not started.
    runStarts();
    // 4. Every-frame hooks.
    forEachLive(kUpdateHooks, [](Behaviour* b) { b->onUpdate(); });
    // 5. Timed routines and delayed calls that are due (next-frame waits, game time, real time).
    runDueRoutines();
    // 6. After-every-frame hooks.
    forEachLive(kLateHooks, [](Behaviour* b) { b->onLateUpdate(); });
    // 7. GUI pass, then drawing.
    guiBeginPass();
    forEachLive(kGuiHooks, [](Behaviour* b) { b->onGUI(); });
    guiEndPass();
    for (Subsystem* s : subsystems_) s->present();
    // 8. Destructions and the scene load requested during the frame.
    flushDestroys();
    if (hasPendingLoad_) performLoad();
    // 9. End of frame: the store commits what this frame wrote.
    for (Subsystem* s : subsystems_) s->frameEnd();
    FrameProfile::get().endFrame(static_cast<double>(steadyNowNs() - frameStartNs) / 1e6);
}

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
    time = TimeState{};
    currentScene_.clear();
}

void World::addSubsystem(Subsystem* s) {
    if (std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end()) subsystems_.push_back(s);
}
void World::removeSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

void addSubsystem(Subsystem* s) { World::get().addSubsystem(s); }
void removeSubsystem(Subsystem* s) { World::get().removeSubsystem(s); }

void deliverTriggerEnter(GameObject& receiver, Collider& other) {
    for (size_t i = 0; i < receiver.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(receiver.components()[i].get());
        if (b && b->isActiveAndEnabled() && (b->type().hooks & kHookTriggerEnter)) b->onTriggerEnter(other);
    }
}

}  // namespace o17
