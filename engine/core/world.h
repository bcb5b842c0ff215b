// SPDX-License-Identifier: MIT
// Engine-internal: the world that owns every scene object and runs the frame. Its parts live in a
// file each: world_slots.cpp (slots and handles), world_hierarchy.cpp (hierarchy, activation and
// the frame lists), world_destroy.cpp, world_instantiate.cpp, world_routines.cpp (the routine and
// timer scheduler), world.cpp (the frame) and world_scenes.cpp (scene swapping).
#pragma once

#include "engine/core/subsystem.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace o17 {

/// What a scene source builds: root objects and templates, made with `World::create(name, false)`
/// (outside the hierarchy, no hooks run yet).
struct BuiltScene {
    std::vector<GameObject*> roots;
    std::vector<GameObject*> templates;
};
/// Builds a scene by name (set by the scene loader at start-up); false with `error` on failure,
/// after destroying whatever it had built.
using SceneSource = std::function<bool(const std::string& sceneName, BuiltScene& out, std::string& error)>;

class World {
public:
    static World& get();

    // ---- handles ----
    uint32_t allocSlot(Object* o);
    void freeSlot(Object* o);
    Object* resolve(uint32_t slot, uint32_t gen) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.gen == gen ? s.obj : nullptr;
    }
    /// What a release build goes on with after a null or stale handle of `type` was dereferenced:
    /// a detached object of the type (a component on a detached object), made once and never freed;
    /// null for a type that cannot be made.
    Object* standIn(const std::type_info& type);

    // ---- objects ----
    /// A new root object; `inScene` false makes a staged object (outside the hierarchy, no hooks).
    GameObject* create(const std::string& name, bool inScene = true);
    /// Frees a staged tree at once (a scene that failed to build).
    void discardStaged(GameObject* root);
    /// Frees staged trees at once, the world's lists pruned once for all of them.
    void discardStaged(const std::vector<GameObject*>& roots);
    /// Puts the staged root `copy` where the staged `original` stands among its parent's children
    /// (at `index`, looked for when it is not there) and takes `original` out of its parent: a scene
    /// file's instance takes its placeholder's place so, without a search among many siblings.
    void replaceStagedChild(GameObject& original, GameObject& copy, size_t index);
    Component* addComponent(GameObject& go, const TypeInfo& type);
    void setParent(GameObject& child, GameObject* parent);
    void setActive(GameObject& go, bool on);
    void setEnabled(Behaviour& b, bool on);
    /// Puts a template-made tree into the scene and runs its activation hooks.
    void enterScene(GameObject& root);
    void destroy(Object* o, float delay);
    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<GameObject*>& templates() const { return templates_; }
    GameObject* instantiate(const GameObject& original, Transform* parent, bool keepPose, const Vec3& pos,
                            const Quat& rot);
    /// A template tree copied without entering the scene (the scene loader's building block).
    GameObject* cloneTree(const GameObject& original);

    // ---- changes and typed lists ----
    /// Goes up whenever objects or components are added, destroyed or re-parented, or a scene is
    /// swapped, so a cache built over the hierarchy (the UI layout) knows when to rebuild.
    uint64_t structureVersion() const { return structureVersion_; }
    /// Every component of `type` or a type built on it (staged ones and templates too), in creation
    /// order; a destroyed one stays listed, reading as not alive, until the end of the frame. The
    /// first call for a type starts its list; from then on the world keeps it as components come and go.
    const std::vector<Component*>& componentsOf(const TypeInfo& type);
    /// The behaviour a component is, read from its type (no cast search in the frame's loops).
    static Behaviour* asBehaviour(Component& c) { return c.type().isBehaviour ? static_cast<Behaviour*>(&c) : nullptr; }

    // ---- frame ----
    /// Runs one frame of `realDelta` seconds in the documented order.
    void frame(float realDelta);
    void requestLoad(const std::string& scene) {
        pendingLoad_ = scene;
        hasPendingLoad_ = true;
    }
    /// Loads a scene now (outside a frame: launch, tests). Returns false and sets `error` on failure.
    bool loadSceneNow(const std::string& scene, std::string& error);
    void setSceneSource(SceneSource s) { sceneSource_ = std::move(s); }
    const std::string& currentScene() const { return currentScene_; }
    /// Destroys every object (survivors too) and resets time, routines and statics' targets.
    void reset();
    void addSubsystem(Subsystem* s, const Subsystem* before = nullptr);
    void removeSubsystem(Subsystem* s);
    const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

    // ---- time ----
    struct TimeState {
        double time = 0, unscaledTime = 0, levelLoadTime = 0;
        float delta = 0, unscaledDelta = 0, smoothDelta = 0, scale = 1, fixedDelta = 0.02f;
        double fixedAccumulator = 0;
        long frameCount = 0;
        bool inFixedStep = false;
        /// The presentation holds the world (a video covers the window, as a phone suspends a game
        /// behind a full-screen ad): game time and physics stand still whatever the time scale,
        /// which the game still reads as it set it. Real time goes on.
        bool held = false;
    };
    TimeState time;

    // ---- routines ----
    RoutineId startRoutine(Behaviour& owner, Routine r, const std::string& name, bool survivesDeactivate = false);
    void stopRoutine(RoutineId id);
    void stopRoutines(Behaviour& owner, const std::string* name, bool includeSurvivors);
    bool hasRoutine(const Behaviour& owner, const std::string& name) const;
    void stopRoutinesWithPrefix(Behaviour& owner, const std::string& prefix);
    bool routineRunning(RoutineId id) const { return routines_.count(id) != 0; }
    /// The id the next routine started will get.
    RoutineId nextRoutineId() const { return nextRoutineId_; }
    void scheduleWait(RoutineId id, double seconds, bool realtime);
    void scheduleNextFrame(RoutineId id);
    void joinRoutine(RoutineId parent, RoutineId child);
    size_t routineCount() const { return routines_.size(); }

    // ---- runaway guards ----
    static constexpr int kMaxResumesPerFrame = 200000;
    static constexpr int kMaxDeliveriesPerFrame = 100000;
    /// Counts one delivery of a named message or event call; false (the first time logged with the
    /// name) once this frame has had too many, so a message loop ends instead of hanging the game.
    bool countDelivery(NameId op);

private:
    struct Slot {
        Object* obj = nullptr;
        uint32_t gen = 1;
    };
    struct RoutineState {
        std::coroutine_handle<Routine::promise_type> handle;
        Behaviour* owner = nullptr;
        std::string name;
        uint64_t waitToken = 0;
        std::vector<RoutineId> joiners;
        bool survivesDeactivate = false;
        bool stopRequested = false;
        bool executing = false;
    };
    struct Timer {
        double due;
        uint64_t token;
        RoutineId id;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : token > o.token; }
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    void activateTree(GameObject& go);
    void deactivateTree(GameObject& go);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void updateLive(Behaviour& b);
    /// Sets the behaviour's live flag, and its entries in the frame lists (set while live and started).
    void setLive(Behaviour& b, bool live);
    void destroyNow(Object* o);
    void destroyTree(GameObject* go);
    void detach(GameObject& go);
    void runStarts();
    void runTimers(TimerQueue& q, double now, uint64_t tokenLimit);
    void runDueRoutines();
    void resume(RoutineId id);
    void finishRoutine(RoutineId id);
    void fixedSteps();
    void flushDestroys();
    void freePending();
    bool isLiveComponentPointer(Object* o) const;
    void performLoad();
    void copyFields(const Component& from, Component& to,
                    const std::unordered_map<const Object*, Object*>& remap) const;
    // ---- frame lists ----
    enum HookListIndex : size_t { kUpdateHooks, kLateHooks, kFixedHooks, kGuiHooks, kHookLists };
    static constexpr unsigned kHookListFlags[kHookLists] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate, kHookGUI};
    static constexpr uint32_t kNotListed = UINT32_MAX;
    /// The behaviours whose class has one frame hook, in creation order. `ticking` holds each one at
    /// its place while its hooks run (live and started) and null otherwise.
    struct HookList {
        std::vector<Behaviour*> members, ticking;
    };
    /// Where a behaviour sits in each frame list.
    struct HookPlaces {
        uint32_t at[kHookLists] = {kNotListed, kNotListed, kNotListed, kNotListed};
    };
    void joinHookLists(Behaviour& b);
    /// A new component joins the typed lists of the types it is.
    void joinTypedLists(Component& c);
    void changed() { ++structureVersion_; }
    void pruneHookList(size_t k);
    template <class Fn>
    void forEachLive(size_t k, Fn&& fn);

    std::vector<Slot> slots_{1};
    std::vector<HookPlaces> hookPlaces_{1};  ///< by slot
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templates_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::unordered_map<const GameObject*, size_t> ownedIndex_;

    uint64_t structureVersion_ = 0;
    struct TypedList {
        const TypeInfo* type;
        std::vector<Component*> members;
    };
    std::vector<TypedList> typedLists_;

    std::vector<Behaviour*> startList_;
    HookList hookLists_[kHookLists];
    bool listsDirty_ = false;

    std::unordered_map<RoutineId, RoutineState> routines_;
    std::unordered_map<const Behaviour*, std::vector<RoutineId>> ownerRoutines_;
    RoutineId nextRoutineId_ = 1;
    RoutineId running_ = 0;
    uint64_t nextToken_ = 1;
    uint64_t frameFirstToken_ = 1;  ///< waits with a token from here on were made in the running frame
    TimerQueue gameTimers_, realTimers_;
    std::vector<RoutineId> nextFrame_;
    int resumesThisFrame_ = 0;
    int deliveriesThisFrame_ = 0;

    struct PendingDestroy {
        Handle<Object> target;
        double due;
    };
    std::vector<Object*> destroyQueue_;
    // Freed at the end of the destroy flush, so pointers held during it stay valid.
    std::vector<std::unique_ptr<Component>> pendingFree_;
    std::vector<std::unique_ptr<GameObject>> pendingFreeObjects_;
    std::vector<PendingDestroy> delayedDestroys_;

    std::vector<Subsystem*> subsystems_;
    SceneSource sceneSource_;
    std::string currentScene_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
};

}  // namespace o17
