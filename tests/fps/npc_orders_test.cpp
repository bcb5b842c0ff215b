// SPDX-License-Identifier: MIT
// What sets NPCs going: the spawner (made with `spawned` set, spawned and sent at a run, within its
// limits), move triggers, the player's use action on a friendly NPC, and waypoint groups.
#include "tests/fps/npc_test_support.h"

namespace o17::test {
namespace {

// Gives NPCs their orders from each source in turn and counts what arrives at the brain. TestBrain
// records the calls, so the tests read goToCalls, goToPosition, goToRun and commandCalls instead
// of watching an NPC walk. The spawner tests step time or call SpawnNpc themselves, the trigger is
// entered by calling onTriggerEnter with a collider, and the use action goes through the player's
// camera and physics. Waypoint groups are checked on their own, by index and by lookup.
class NpcOrdersTest : public NpcTest {
protected:
    static GameObject* point(const std::string& name, const Vec3& at) {
        GameObject* p = createObject(name);
        p->transform().setPosition(at);
        return p;
    }
};

// With two alive at most, three in all and one second between them, the first comes in the first
// frame, the second a second later and the third only after a death. The points are taken in turn:
// P1, P2, then P1 again.
TEST_F(NpcOrdersTest, SpawnerMakesSpawnedNpcsWithinItsLimitsAndSendsThemAtARun) {
    GameObject* tmpl = World::get().create("Soldier", false);
    tmpl->addComponent<TestBrain>();
    // Bodies stay, so the place that comes free below is freed by the death itself and not by the
    // object going away.
    tmpl->addComponent<NpcHealth>()->removeBody = false;
    auto* spawner = createObject("Spawner")->addComponent<NpcSpawner>();
    spawner->npcTemplate = tmpl;
    spawner->spawnPoints = {point("P1", {10, 0, 0}), point("P2", {20, 0, 0})};
    spawner->destination = point("Goal", {0, 0, 30});
    spawner->maxActiveNpcs = 2;
    spawner->totalNpcs = 3;
    spawner->spawnInterval = 1.0f;

    frames(1);
    ASSERT_EQ(spawner->npcs.size(), 1u);
    TestBrain* first = static_cast<TestBrain*>(spawner->npcs[0].get());
    // The flag has to be on the copy before its brain is enabled, because what the brain does on
    // enabling may depend on it. The check on the template further down shows that only the copy
    // was marked.
    EXPECT_TRUE(first->spawnedWhenEnabled);
    EXPECT_EQ(first->spawnCalls, 1);
    EXPECT_EQ(first->goToCalls, 1);
    EXPECT_EQ(first->goToPosition, Vec3(0, 0, 30));
    EXPECT_TRUE(first->goToRun);
    EXPECT_EQ(first->SpawnerComponent.get(), spawner);
    EXPECT_EQ(first->transform().position(), Vec3(10, 0, 0));
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tmpl->getComponent<TestBrain>()->spawned);

    seconds(1.0f);
    ASSERT_EQ(spawner->npcs.size(), 2u);
    EXPECT_EQ(spawner->npcs[1]->transform().position(), Vec3(20, 0, 0));
    // Two more intervals pass with both NPCs alive, so the cap and not the timer is what holds the
    // third back.
    seconds(2.0f);
    EXPECT_EQ(spawner->npcs.size(), 2u) << "two alive at most";

    first->getComponent<NpcHealth>()->ApplyDamage(500);
    EXPECT_EQ(spawner->npcs.size(), 1u);
    seconds(1.0f);
    EXPECT_EQ(spawner->npcs.size(), 2u);
    EXPECT_EQ(spawner->spawnedCount, 3);
    // The dead NPC was entry 0, so the survivor moved down to 0 and the new one is entry 1.
    EXPECT_EQ(spawner->npcs[1]->transform().position(), Vec3(10, 0, 0));

    spawner->npcs[0]->getComponent<NpcHealth>()->ApplyDamage(500);
    // One alive leaves room under the cap of two, so only the total of three can stop the spawner
    // now; the direct call below is held to it as well.
    seconds(3.0f);
    EXPECT_EQ(spawner->npcs.size(), 1u) << "three in all";
    EXPECT_EQ(spawner->SpawnNpc(), nullptr);
}

TEST_F(NpcOrdersTest, SpawnerWithoutTemplateOrPointsStaysSafe) {
    auto* spawner = createObject("Spawner")->addComponent<NpcSpawner>();
    // One entry that refers to nothing: the list is not empty, yet it offers no place, so the
    // spawner's own position has to serve.
    spawner->spawnPoints = {ObjectRef{}};
    frames(2);
    EXPECT_EQ(spawner->SpawnNpc(), nullptr);
    // Has neither brain nor health, so spawning must manage without the parts it would otherwise
    // set up.
    GameObject* plain = World::get().create("Crate", false);
    spawner->npcTemplate = plain;
    GameObject* made = spawner->SpawnNpc();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position(), spawner->transform().position());
}

// The cap counts the NPCs themselves, whether or not their brain is on the object the template made.
TEST_F(NpcOrdersTest, SpawnerCapCountsNpcsWithoutABrainToo) {
    GameObject* tmpl = World::get().create("Walker", false);
    tmpl->addComponent<NpcHealth>()->removeBody = false;
    auto* spawner = createObject("Spawner")->addComponent<NpcSpawner>();
    spawner->npcTemplate = tmpl;
    spawner->maxActiveNpcs = 8;
    // Keeps the spawner from making any itself, so the count comes from the loop alone: 20 tries,
    // 8 made.
    spawner->spawnOnStart = false;
    frames(1);
    std::vector<GameObject*> made;
    for (int i = 0; i < 20; ++i)
        if (GameObject* npc = spawner->SpawnNpc()) made.push_back(npc);
    EXPECT_EQ(made.size(), 8u);
    EXPECT_EQ(spawner->spawnedCount, 8);
    // One gone frees one place.
    destroy(made.front());
    frames(1);
    EXPECT_NE(spawner->SpawnNpc(), nullptr);
    EXPECT_EQ(spawner->SpawnNpc(), nullptr);
}

TEST_F(NpcOrdersTest, MoveTriggerSendsItsNpcsWhenThePlayerEnters) {
    PlayerRig rig = player({0, 0, -20});
    NpcRegistry* reg = registry(rig.player);
    TestNpc listed = npc("Listed", {0, 0, 0}, 1, reg);
    TestNpc follower = npc("Follower", {2, 0, 0}, 1, reg);
    // Left out of npcsToMove, so its order can come only through moveFollowingNpcs.
    follower.brain->followPlayer = true;
    GameObject* zone = createObject("Zone");
    auto* trigger = zone->addComponent<NpcMoveTrigger>();
    trigger->npcsToMove = {listed.object};
    trigger->destination = point("There", {5, 0, 5});
    // Holds for the listed NPCs only: the listed one walks, while the follower is sent at a run
    // all the same.
    trigger->runToPos = false;
    trigger->moveFollowingNpcs = true;

    trigger->onTriggerEnter(*listed.spine->getComponent<Collider>());
    EXPECT_EQ(listed.brain->goToCalls, 0) << "only the player sets it off";
    trigger->onTriggerEnter(*rig.body);
    EXPECT_EQ(listed.brain->goToCalls, 1);
    EXPECT_EQ(listed.brain->goToPosition, Vec3(5, 0, 5));
    EXPECT_FALSE(listed.brain->goToRun);
    EXPECT_EQ(follower.brain->goToCalls, 1);
    EXPECT_TRUE(follower.brain->goToRun);
    trigger->onTriggerEnter(*rig.body);
    EXPECT_EQ(listed.brain->goToCalls, 1) << "once";
}

TEST_F(NpcOrdersTest, ThePlayersUseActionCommandsOnlyAFriendlyNpcThatTakesOrders) {
    struct Case {
        const char* name;
        int faction;
        bool followOnUse;
        bool brainOn;
        int commands;
    };
    // Each refusing row differs from the first in one value, so that value alone accounts for the
    // missing command.
    const Case cases[] = {
        {"a friend that takes orders", 1, true, true, 1},
        {"a friend that does not", 1, false, true, 0},
        {"a hostile NPC", 2, true, true, 0},
        {"a friend whose brain is off", 1, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::get().reset();
        PlayerRig rig = player({0, 0, 0});
        // Stands 1.5 m along +Z, the way the unrotated camera looks, so the use action meets its
        // body.
        TestNpc n = npc("Friend", {0, 0, 1.5f}, c.faction);
        n.brain->followOnUse = c.followOnUse;
        n.brain->setEnabled(c.brainOn);
        // Looking at the NPC's body from the player's eye.
        rig.camera->transform().setPosition({0, 1.2f, 0});
        rig.camera->transform().setRotation(math::identity());
        // The NPC was placed in this same frame; without this the look from the camera could miss
        // its collider.
        Physics::syncTransforms();
        rig.fps->UseObject();
        EXPECT_EQ(n.brain->commandCalls, c.commands);
    }
}

TEST_F(NpcOrdersTest, WaypointGroupListsItsChildrenWhenGivenNone) {
    GameObject* route = World::get().create("Route", false);
    // The children are hung on before the route enters the scene, since the group fills its list
    // from them when it comes alive there.
    for (const char* name : {"A", "B", "C"}) World::get().setParent(*World::get().create(name, false), route);
    auto* group = route->addComponent<WaypointGroup>();
    World::get().enterScene(*route);
    ASSERT_EQ(group->count(), 3);
    EXPECT_EQ(group->waypoint(1)->gameObject()->name, "B");
    // Three entries make 0 to 2 valid; one past the end and -1 both give null rather than reading
    // outside the list.
    EXPECT_EQ(group->waypoint(3), nullptr);
    EXPECT_EQ(group->waypoint(-1), nullptr);
    EXPECT_EQ(group->indexOf(route->children()[2]), 2);
    EXPECT_EQ(group->indexOf(route), -1);

    GameObject* other = createObject("Other");
    auto* given = other->addComponent<WaypointGroup>();
    EXPECT_EQ(given->count(), 0);
    // A list given by hand is used as it stands. Its second entry is within range but refers to
    // nothing, and gives null like an index outside.
    given->wayPoints = {route->children()[2], ObjectRef{}};
    EXPECT_EQ(given->waypoint(0)->gameObject()->name, "C");
    EXPECT_EQ(given->waypoint(1), nullptr);
}

}  // namespace
}  // namespace o17::test
