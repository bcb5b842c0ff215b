// SPDX-License-Identifier: MIT
// The routine and timer scheduler: routines owned by behaviours, their waits in two timer queues
// (game time, real time) ordered by due time and then by the order they were made.
#include "engine/core/world.h"

#include "platform/log.h"

#include <algorithm>

namespace o17 {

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

}  // namespace o17
