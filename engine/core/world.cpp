// SPDX-License-Identifier: MIT
// The frame: one function reads top to bottom as the frame order (docs/architecture.md).
#include "engine/core/world.h"

#include "engine/core/frame_profile.h"
#include "engine/core/input_state.h"
#include "engine/core/ui_state.h"
#include "platform/log.h"

#include <algorithm>

namespace o17 {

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
    deliveriesThisFrame_ = 0;
    frameFirstToken_ = nextToken_;
    // 0. Time.
    time.unscaledDelta = realDelta;
    time.unscaledTime += realDelta;
    time.delta = time.held ? 0.0f : realDelta * time.scale;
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

bool World::countDelivery(NameId op) {
    if (++deliveriesThisFrame_ <= kMaxDeliveriesPerFrame) return true;
    if (deliveriesThisFrame_ == kMaxDeliveriesPerFrame + 1)
        Debug::error("runaway message '" + op.str() + "': too many deliveries in one frame; dropped");
    return false;
}

void World::addSubsystem(Subsystem* s, const Subsystem* before) {
    if (std::find(subsystems_.begin(), subsystems_.end(), s) != subsystems_.end()) return;
    subsystems_.insert(std::find(subsystems_.begin(), subsystems_.end(), before), s);
}

void World::removeSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

void addSubsystem(Subsystem* s, const Subsystem* before) { World::get().addSubsystem(s, before); }

void removeSubsystem(Subsystem* s) { World::get().removeSubsystem(s); }

void deliverTriggerEnter(GameObject& receiver, Collider& other) {
    for (size_t i = 0; i < receiver.components().size(); ++i) {
        auto* b = World::asBehaviour(*receiver.components()[i]);
        if (b && b->isActiveAndEnabled() && (b->type().hooks & kHookTriggerEnter)) b->onTriggerEnter(other);
    }
}

}  // namespace o17
