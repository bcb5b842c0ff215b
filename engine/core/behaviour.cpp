// SPDX-License-Identifier: MIT
// Behaviours, timed routines and named calls.
#include "platform/behaviour.h"

#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/reflection.h"

namespace o17 {

// ---------------------------------------------------------------- coroutine plumbing

Routine& Routine::operator=(Routine&& o) noexcept {
    // The coroutine frame has one owner: the old one is destroyed before the new handle is taken,
    // and the source is emptied so that its destructor does not destroy the same frame. Without
    // the self check the routine would destroy its own frame.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the type of the current exception is found. It is logged and goes no
    // further, so only this routine ends.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::error("routine failed");
    }
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // The wait is booked under the routine's id, not its coroutine handle.
    World::get().scheduleWait(h.promise().id, seconds, realtime);
}
void NextFrameAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::get().scheduleNextFrame(h.promise().id);
}
// Id 0 is what startRoutine(name) returns on failure, so joining it, or a routine that has ended,
// carries on without suspending.
bool JoinAwaiter::await_ready() const noexcept { return child == 0 || !World::get().routineRunning(child); }
void JoinAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::get().joinRoutine(h.promise().id, child);
}
}  // namespace detail

// ---------------------------------------------------------------- behaviour

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool on) { World::get().setEnabled(*this, on); }

RoutineId Behaviour::startRoutine(Routine r, const std::string& name) {
    return World::get().startRoutine(*this, std::move(r), name);
}

RoutineId Behaviour::startRoutine(const std::string& name) {
    const OpInfo* op = type().op(name);
    // An operation that exists but is not a routine is refused too.
    if (!op || !op->isRoutine) {
        Debug::error("no routine " + name + " on " + typeName());
        return 0;
    }
    // The routine takes the first id handed out during the call (routines it starts come after).
    const RoutineId id = World::get().nextRoutineId();
    std::string err;
    if (!op->call(*this, {}, err)) {
        Debug::error("routine " + name + ": " + err);
        return 0;
    }
    // If the next id was 7 before the call and is 8 after, the routine is 7. If it is still 7,
    // nothing was started and the result is 0.
    return World::get().nextRoutineId() > id ? id : 0;
}

// Passes false as the last argument, where cancelInvoke() passes true to match the true that
// invoke() starts its routines with.
void Behaviour::stopRoutine(const std::string& name) { World::get().stopRoutines(*this, &name, false); }
void Behaviour::stopRoutine(RoutineId id) { World::get().stopRoutine(id); }
void Behaviour::stopAllRoutines() { World::get().stopRoutines(*this, nullptr, false); }
bool Behaviour::isRoutineRunning(RoutineId id) const { return World::get().routineRunning(id); }

namespace {
// Put before the operation's name, so an invoke of "fire" runs as "invoke:fire". cancelInvoke()
// without a name stops all of a behaviour's invokes by this prefix.
const std::string kInvokePrefix = "invoke:";

double gameTime() { return World::get().time.time; }

// The parameters are taken by value because the coroutine reads them after its caller has
// returned, when a reference to the caller's name could be gone.
Routine invokeRoutine(Behaviour* self, NameId op, float delay, float rate) {
    // Each call is due a whole number of rates after the first, so a rate that is not a multiple of
    // the frame time does not drift later with every call.
    double due = gameTime() + delay;
    co_await wait(delay);
    for (;;) {
        // The result is not looked at: a failed call is logged by call() and the repeats go on.
        self->call(op);
        // invoke() passes a rate of 0, which ends the routine after one call.
        if (rate <= 0) co_return;
        due += rate;
        // Started at 10 with delay 1 and rate 0.5, calls are due at 11, 11.5 and 12. If the first
        // runs at 11.02, the next wait is 0.48.
        co_await wait(static_cast<float>(due - gameTime()));
    }
}
}  // namespace

void Behaviour::invoke(const std::string& op, float delay) {
    World::get().startRoutine(*this, invokeRoutine(this, NameId(op), delay, 0), kInvokePrefix + op, true);
}

void Behaviour::invokeRepeating(const std::string& op, float delay, float rate) {
    World::get().startRoutine(*this, invokeRoutine(this, NameId(op), delay, rate), kInvokePrefix + op, true);
}

void Behaviour::cancelInvoke(const std::string& op) {
    std::string name = kInvokePrefix + op;
    World::get().stopRoutines(*this, &name, true);
}

void Behaviour::cancelInvoke() { World::get().stopRoutinesWithPrefix(*this, kInvokePrefix); }

bool Behaviour::isInvoking(const std::string& op) const { return World::get().hasRoutine(*this, kInvokePrefix + op); }

bool Behaviour::call(const std::string& opName, const std::vector<Value>& args) { return call(NameId(opName), args); }

bool Behaviour::call(NameId opName, const std::vector<Value>& args) {
    // Looked up by name on the behaviour's actual type. An unknown operation and a failing one are
    // both logged and give false.
    const OpInfo* op = type().op(opName);
    if (!op) {
        Debug::error("no operation " + opName.str() + " on " + typeName() + " of " + name());
        return false;
    }
    std::string err;
    if (!op->call(*this, args, err)) {
        Debug::error(typeName() + "." + opName.str() + ": " + err);
        return false;
    }
    return true;
}

void sendMessage(GameObject* target, const std::string& op, const std::vector<Value>& args, bool required) {
    sendMessage(target, NameId(op), args, required);
}

void sendMessage(GameObject* target, NameId op, const std::vector<Value>& args, bool required) {
    // A missing or dead target drops the message silently, even when a receiver is required.
    if (!target || !target->alive()) return;
    bool taken = false;
    // Snapshot: a receiver may add or remove components.
    std::vector<Handle<Component>> comps;
    for (auto& c : target->components()) comps.push_back(c.get());
    for (auto& h : comps) {
        Component* c = h.get();
        // An earlier receiver may have removed this component since the snapshot.
        if (!c) continue;
        const OpInfo* info = c->type().op(op);
        if (!info) continue;
        // Set before the call, so a receiver that fails still counts as one.
        taken = true;
        // A refused delivery ends the whole message, for the remaining components too.
        if (!World::get().countDelivery(op)) return;
        std::string err;
        if (!info->call(*c, args, err)) Debug::error("message " + op.str() + ": " + err);
    }
    if (!taken && required) Debug::error("message " + op.str() + " has no receiver on " + scenePath(target));
}

}  // namespace o17
