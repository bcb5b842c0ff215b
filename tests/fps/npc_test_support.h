// SPDX-License-Identifier: MIT
// Shared pieces of the NPC tests: a stand-in for the game's AI that writes down what the package asks
// of it, and NPCs built as the soldier template builds them (brain, health, gun, body parts).
#pragma once

#include "combat/register_types.h"
#include "platform/fps_npc.h"
#include "platform/navigation.h"
#include "tests/fps/fps_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace o17::test {

/// The AI as the package sees it: records spawns, orders and commands, and keeps a routine running
/// so that a test can see it stopped.
class TestBrain : public NpcBrain {
public:
    using Base = NpcBrain;
    int spawnCalls = 0;
    int commandCalls = 0;
    int goToCalls = 0;
    Vec3 goToPosition{0, 0, 0};
    bool goToRun = false;
    bool spawnedWhenEnabled = false;
    RoutineId thinking = 0;

    void SpawnNPC() override { ++spawnCalls; }
    void GoToPosition(Vec3 position, bool runToPos) override {
        ++goToCalls;
        goToPosition = position;
        goToRun = runToPos;
    }
    void CommandNPC() override { ++commandCalls; }
    void onEnable() override {
        spawnedWhenEnabled = spawned;
        thinking = startRoutine(think(), "think");
    }

private:
    Routine think() {
        for (;;) co_await wait(0.3f);
    }
};

struct TestNpc {
    GameObject* object = nullptr;
    TestBrain* brain = nullptr;
    NpcHealth* health = nullptr;
    GameObject* spine = nullptr;
    GameObject* head = nullptr;
};

class NpcTest : public FpsTest {
protected:
    void SetUp() override {
        if (!Registry::get().find("TestNpcBrain")) Registry::get().add<TestBrain>("TestNpcBrain");
        FpsTest::SetUp();
    }

    /// The registry on "NPC Manager", with `playerObj` set when a player is given.
    static NpcRegistry* registry(GameObject* player = nullptr) {
        GameObject* manager = createObject(kNpcManagerName);
        auto* r = manager->addComponent<NpcRegistry>();
        r->playerObj = player;
        return r;
    }

    /// An NPC standing at `at` facing +Z: brain, health and gun on its object, a body capsule on the
    /// child "spine" and a head sphere on "spine/head", each with a hit location (head: 3 times, with a
    /// head-shot sound). Registered with `reg` when given.
    static TestNpc npc(const std::string& name, const Vec3& at, int faction = 2, NpcRegistry* reg = nullptr) {
        TestNpc n;
        World& w = World::get();
        n.object = w.create(name, false);
        n.object->transform().setPosition(at);
        n.brain = n.object->addComponent<TestBrain>();
        n.brain->factionNum = faction;
        n.brain->eyeHeight = 1.5f;
        n.health = n.object->addComponent<NpcHealth>();
        n.health->Enemy = n.object;
        n.spine = child(n.object, "spine", {0, 1.0f, 0});
        auto* body = n.spine->addComponent<CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.2f;
        n.spine->addComponent<NpcHitLocation>();
        n.head = child(n.spine, "head", {0, 0.65f, 0});
        n.head->addComponent<SphereCollider>()->radius = 0.15f;
        auto* head = n.head->addComponent<NpcHitLocation>();
        head->damageFactor = 3.0f;
        head->headShotSound = "bullet_hit";
        w.enterScene(*n.object);
        if (reg) reg->Register(*n.brain);
        Physics::syncTransforms();
        return n;
    }

    static int logCount(const std::string& line) {
        return static_cast<int>(std::count(Debug::lines().begin(), Debug::lines().end(), line));
    }

    /// A hit of `amount` from `attacker` (null: nobody known) on `collider`, as a weapon deals it.
    static WeaponDamage hitBy(GameObject* attacker, float amount, Collider* collider = nullptr) {
        WeaponDamage d;
        d.amount = amount;
        d.attacker = attacker;
        d.collider = collider;
        d.direction = {0, 0, 1};
        return d;
    }
};

/// The NPC tests' rules: the game's kill bookkeeping is off, so the package's own death is seen alone,
/// and the head-shot rule writes down the name of each location it is called for. The game's rules
/// come back after each test.
class HeadShotRecordingTest : public NpcTest {
protected:
    static std::vector<std::string>& headShots() {
        static std::vector<std::string> seen;
        return seen;
    }
    void SetUp() override {
        NpcTest::SetUp();
        headShots().clear();
        setNpcHeadShotRule(&record);
        setNpcKillBookkeeping(nullptr, nullptr);
    }
    void TearDown() override {
        installCombatRules();
        NpcTest::TearDown();
    }

private:
    static void record(NpcHitLocation& location) { headShots().push_back(location.gameObject()->name); }
};

}  // namespace o17::test
