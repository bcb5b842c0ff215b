// SPDX-License-Identifier: MIT
// Engine-internal: how engine modules (physics, navigation, audio, store, presentation) plug into
// the frame order without the core knowing them.
#pragma once

#include <string>

namespace o17 {

class GameObject;
class Collider;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// One fixed physics step of `dt` game seconds (before the every-physics-step hooks).
    virtual void fixedStep(float dt) { (void)dt; }
    /// After the every-physics-step hooks of a step: deliver collected trigger enters.
    virtual void afterFixedStep() {}
    /// Once per frame after the GUI pass: draw (window) or nothing (headless).
    virtual void present() {}
    /// At the very end of a frame, after destructions and scene loads (the store commits here).
    virtual void frameEnd() {}
    /// After a new scene's objects exist, before their first on-start (navmesh bake).
    virtual void sceneLoaded(const std::string& name) { (void)name; }
};

/// Adds a subsystem to the frame; called in the order the subsystems should run, or ahead of
/// `before` when that one was added already.
void addSubsystem(Subsystem* s, const Subsystem* before = nullptr);
void removeSubsystem(Subsystem* s);

/// Calls on-trigger-enter on the active, enabled behaviours of `receiver` with `other`.
void deliverTriggerEnter(GameObject& receiver, Collider& other);

}  // namespace o17
