// SPDX-License-Identifier: MIT
// Behaviours: components whose hooks the engine calls in the frame order (docs/architecture.md).
#pragma once

#include "platform/name.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/value.h"

#include <string>
#include <vector>

namespace o17 {

class Collider;

/// A pointer (touch or mouse) event delivered to the behaviours of the object under it.
struct PointerEvent {
    Vec2 position{0, 0};  ///< screen pixels, origin bottom left
    Vec2 delta{0, 0};     ///< movement since the last event of this pointer
    int pointerId = 0;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    /// A disabled behaviour gets no every-frame hooks; its routines go on.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Hooks, opt-in: the engine puts a behaviour on a frame list only if its class overrides it.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onGUI() {}
    virtual void onDrawGizmos() {}
    virtual void onPointerDown(const PointerEvent& e) { (void)e; }
    virtual void onDrag(const PointerEvent& e) { (void)e; }
    virtual void onPointerUp(const PointerEvent& e) { (void)e; }

    // Timed routines.
    /// Runs `r` at once up to its first wait; `name` lets `stopRoutine(name)` find it.
    RoutineId startRoutine(Routine r, const std::string& name = "");
    /// Starts the reflected routine operation `name` (an operation returning Routine, no arguments).
    RoutineId startRoutine(const std::string& name);
    void stopRoutine(const std::string& name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    // Delayed and repeating calls of reflected operations by name (not stopped by deactivation).
    void invoke(const std::string& op, float delay);
    void invokeRepeating(const std::string& op, float delay, float rate);
    void cancelInvoke(const std::string& op);
    void cancelInvoke();
    bool isInvoking(const std::string& op) const;

    /// Calls the reflected operation `op` with `args` on this behaviour; false when it has none.
    bool call(const std::string& op, const std::vector<Value>& args = {});
    bool call(NameId op, const std::vector<Value>& args = {});

private:
    friend class World;
    bool enabled_ = true;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

/// Sends a named message: calls `op` on every behaviour of `target` that has it.
/// A required message that no behaviour takes is logged as an error.
void sendMessage(GameObject* target, const std::string& op, const std::vector<Value>& args = {},
                 bool required = false);
/// The same with the name interned once by the caller.
void sendMessage(GameObject* target, NameId op, const std::vector<Value>& args = {}, bool required = false);

/// The behaviours of one kind that are enabled, in the order they joined: each joins in its
/// on-enable and leaves in its on-disable (a destroyed one is disabled before it is freed), so
/// whoever reads them never looks through the scene.
template <class T>
class EnabledList {
public:
    void join(T* item) {
        leave(item);
        items_.push_back(item);
    }
    void leave(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace o17
