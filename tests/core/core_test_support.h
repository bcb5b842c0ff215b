// SPDX-License-Identifier: MIT
// Shared pieces of the engine-core tests: a behaviour that writes every hook it gets to a journal,
// one with no hooks at all, and a fixture that gives each test an empty world.
#pragma once

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "tests/world_test_support.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace o17::test {

/// Every hook and routine step the probes saw, as "object.hook", in the order they happened.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// The journal lines of one object, without its name ("create", "enable", ...).
inline std::vector<std::string> journalOf(const std::string& object) {
    std::vector<std::string> out;
    const std::string prefix = object + ".";
    for (const std::string& line : journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

/// The journal without the physics-step hooks (how many steps a frame has depends on its time).
inline std::vector<std::string> journalWithoutSteps() {
    std::vector<std::string> out;
    for (const std::string& line : journal())
        if (line.size() < 6 || line.compare(line.size() - 6, 6, ".fixed") != 0) out.push_back(line);
    return out;
}

inline int journalCount(const std::string& line) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), line));
}

/// Journals every hook; its fields cover each kind the reflection table maps.
class Probe : public Behaviour {
public:
    int value = 0;
    float speed = 1.5f;
    std::string label = "probe";
    bool flag = false;
    Vec3 offset{0, 0, 0};
    ObjectRef target;
    Handle<Probe> peer;
    std::vector<ObjectRef> group;
    Event onPing;

    // What the hooks and operations counted: the probe's state, which scene files may not set.
    int pings = 0;
    int ticks = 0;
    int blinks = 0;
    /// Extra work a test hangs on a hook.
    std::function<void(Probe&)> whenStarted, whenUpdated;

    void Ping() {
        ++pings;
        note("Ping");
        onPing.invoke();
    }
    void Tick() {
        ++ticks;
        note("Tick");
    }
    void Add(int n) { value += n; }
    /// Counts a blink every half second of game time, for ever.
    Routine Blink() {
        for (;;) {
            co_await wait(0.5f);
            ++blinks;
        }
    }
    /// One second of game time, then done.
    Routine Inner() {
        co_await wait(1.0f);
        note("Inner.end");
    }
    /// Waits for Inner, started by its reflected name.
    Routine Outer() {
        note("Outer.start");
        co_await join(startRoutine("Inner"));
        note("Outer.end");
    }

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onStart() override {
        note("start");
        if (whenStarted) whenStarted(*this);
    }
    void onUpdate() override {
        note("update");
        if (whenUpdated) whenUpdated(*this);
    }
    void onLateUpdate() override { note("late"); }
    void onFixedUpdate() override { note("fixed"); }
    void onGUI() override { note("gui"); }

    void note(const std::string& what) const { journal().push_back(name() + "." + what); }

    static void bind(TypeBuilder<Probe>& t) {
        t.field("value", &Probe::value)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("flag", &Probe::flag)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("group", &Probe::group)
            .field("onPing", &Probe::onPing)
            .state("pings", &Probe::pings)
            .state("ticks", &Probe::ticks)
            .state("blinks", &Probe::blinks)
            .op("Ping", &Probe::Ping)
            .op("Tick", &Probe::Tick)
            .op("Add", &Probe::Add)
            .op("Blink", &Probe::Blink)
            .op("Inner", &Probe::Inner)
            .op("Outer", &Probe::Outer);
    }
};

/// A behaviour that overrides no hook: it must cost the frame nothing.
class Idle : public Behaviour {
public:
    int value = 0;
    static void bind(TypeBuilder<Idle>& t) { t.field("value", &Idle::value); }
};

inline void registerCoreTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::get().add<Probe>("TestProbe");
    Registry::get().add<Idle>("TestIdle");
}

/// Each test starts in an empty world with an empty journal (and the rest of `WorldTest`).
class CoreTest : public WorldTest {
protected:
    void SetUp() override {
        registerCoreTestTypes();
        WorldTest::SetUp();
        journal().clear();
    }

    /// A new active root object carrying a probe.
    static Probe* probe(const std::string& name) { return createObject(name)->addComponent<Probe>(); }
    /// A staged object (outside the scene, no hooks yet) carrying a probe.
    static Probe* stagedProbe(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = World::get().create(name, false);
        if (parent) World::get().setParent(*go, parent);
        return go->addComponent<Probe>();
    }
};

}  // namespace o17::test
