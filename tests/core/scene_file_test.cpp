// SPDX-License-Identifier: MIT
// Scene files: what a good file builds, the message each kind of bad file gives, and scene loads
// that keep the objects marked to survive them.
#include "engine/core/scene_paths.h"
#include "tests/core/core_test_support.h"

#include <glm/gtc/epsilon.hpp>

namespace o17::test {
namespace {

// Loads scene files from a fixed test data folder and compares the object tree, component fields,
// templates and hook journal with what the files describe. The fixture points the loader at that
// folder, load() demands success, and object() finds what was built by its path. The tests on bad
// files first load Base and then try broken scenes on top of it, so Base itself is the evidence
// that a refused load changed nothing. Direct loads report through an error string; loads asked
// for through SceneManager take effect in a frame and report failure in the log.
const std::string kScenes = std::string(O17_TEST_DATA) + "/scenes/core";

class SceneFileTest : public CoreTest {
protected:
    // The base set-up runs first, so the scenes folder chosen here is the one in force when a test
    // loads.
    void SetUp() override {
        CoreTest::SetUp();
        setScenesDir(kScenes);
    }
    // ASSERT_TRUE returns from this helper alone: after a failed load the calling test is marked
    // failed but still runs on, with whatever world it had.
    static void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(World::get().loadSceneNow(scene, error)) << error;
    }
    // The filter accepts every object, so inactive ones such as Panel and Guard2 are found too. A
    // path that leads nowhere gives null.
    static GameObject* object(const std::string& path) {
        return findByPath(path, World::get().roots(), [](const GameObject&) { return true; });
    }
};

TEST_F(SceneFileTest, AGoodFileBuildsObjectsFieldsReferencesIncludesAndInstances) {
    load("Base");
    // Fatal on purpose: the lines below index both roots.
    ASSERT_EQ(world().roots().size(), 2u);
    EXPECT_EQ(world().roots()[0]->name, "Keeper");
    GameObject* root = world().roots()[1];
    EXPECT_EQ(root->tag, "Flesh");
    EXPECT_EQ(root->layer, 3);
    EXPECT_EQ(root->transform().localPosition, Vec3(1, 2, 3));
    // The angle comes from a call and is allowed some rounding, while the position and scale
    // fields must match exactly.
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(root->transform().localScale, Vec3(2, 2, 2));

    // Children in file order, the included ones where the include entry stands.
    std::vector<std::string> children;
    for (GameObject* c : root->children()) children.push_back(c->name);
    EXPECT_EQ(children, (std::vector<std::string>{"Panel", "Guard1", "Post", "Guard2"}));

    auto* p = root->getComponent<Probe>();
    GameObject* panel = object("/Root/Panel");
    EXPECT_EQ(p->value, 5);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "Missions Mode");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, Vec3(1, 0, -1));
    EXPECT_EQ(p->target.get(), panel);
    EXPECT_EQ(p->peer.get(), panel->getComponent<Probe>());
    ASSERT_EQ(p->group.size(), 3u);
    EXPECT_EQ(p->group[0].get(), root);
    EXPECT_EQ(p->group[1].get(), panel);
    // An entry without a target keeps its place in the list: the size is still 3, and assigned()
    // is what tells the empty one apart.
    EXPECT_FALSE(p->group[2].assigned());
    p->Ping();  // the event adds 2 on the panel's probe
    // Exactly 2 also shows that the panel's probe began at 0 and that the event ran once.
    EXPECT_EQ(panel->getComponent<Probe>()->value, 2);
    EXPECT_FALSE(root->getComponent<Idle>()->enabled());

    // The inactive panel got no hooks; the active objects did.
    EXPECT_EQ(journalOf("Panel"), std::vector<std::string>{});
    EXPECT_EQ(journalOf("Post"), (std::vector<std::string>{"create", "enable"}));

    // Instances copy the template with their own name, pose and active flag; the template's
    // reference into itself points at each copy's own part.
    GameObject* guard1 = object("/Root/Guard1");
    GameObject* guard2 = object("/Root/Guard2");
    ASSERT_TRUE(guard1 && guard2);
    EXPECT_EQ(guard1->tag, "Enemy");
    EXPECT_EQ(guard1->getComponent<Probe>()->value, 9);
    EXPECT_EQ(guard1->getComponent<Probe>()->target.get(), object("/Root/Guard1/Head"));
    EXPECT_EQ(guard2->getComponent<Probe>()->target.get(), object("/Root/Guard2/Head"));
    EXPECT_TRUE(guard1->activeInHierarchy());
    EXPECT_FALSE(guard2->activeSelf());
    EXPECT_EQ(guard2->transform().localPosition, Vec3(4, 0, 2));
    // Post points at a part that Guard1 got from its template, so this path can resolve only once
    // the instance has been made.
    EXPECT_EQ(object("/Root/Post")->getComponent<Probe>()->target.get(), object("/Root/Guard1/Head"));

    // Templates are kept apart from the scene: findTemplate gives Soldier, while a search of the
    // scene's objects by the same name gives null.
    GameObject* soldier = findTemplate("Soldier");
    ASSERT_NE(soldier, nullptr);
    EXPECT_FALSE(soldier->activeInHierarchy());
    EXPECT_EQ(findObject("Soldier"), nullptr);
    EXPECT_EQ(SceneManager::current(), "Base");
}

TEST_F(SceneFileTest, AnInstanceInsideATemplateIsMadeBeforeTheTemplateIsCopied) {
    load("Nested");
    GameObject* leader = object("/Alpha/Leader");
    ASSERT_NE(leader, nullptr);
    auto* p = leader->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 9);
    EXPECT_EQ(p->target.get(), object("/Alpha/Leader/Head"));
    // One create and one enable belong to the copy in the scene. Had the Leader inside the
    // template run hooks as well, its entries would stand here under the same name.
    EXPECT_EQ(journalOf("Leader"), (std::vector<std::string>{"create", "enable"}));
    // The outer template's reference into its inner instance points into each copy.
    EXPECT_EQ(object("/Alpha")->getComponent<Probe>()->target.get(), object("/Alpha/Leader/Head"));
    // An instance's own values win over the template's, for that copy only.
    auto* loner = object("/Loner")->getComponent<Probe>();
    // The instance's 4 is written to the copy; the template still holds 9 afterwards, so later
    // copies are not affected.
    EXPECT_EQ(loner->value, 4);
    EXPECT_EQ(loner->target.get(), object("/Alpha"));
    EXPECT_EQ(findTemplate("Soldier")->getComponent<Probe>()->value, 9);
}

struct BadFile {
    const char* scene;
    const char* errorFile;  // the file the message names (an include's own file for include errors)
    int line;
    const char* message;  // null: the YAML parser's own words
};

TEST_F(SceneFileTest, EachBadFileNamesFileLineAndFieldAndTheSceneBeforeKeepsRunning) {
    const BadFile cases[] = {
        {"bad/unknown_type", "bad/unknown_type", 5, "type: unknown type 'NoSuchType'"},
        {"bad/unknown_field", "bad/unknown_field", 5, "unknown field 'speeed' of TestProbe"},
        {"bad/wrong_int", "bad/wrong_int", 5, "field 'value': expected an integer, got 'lots'"},
        {"bad/wrong_vector", "bad/wrong_vector", 5, "field 'offset': expected a sequence of numbers"},
        {"bad/wrong_bool", "bad/wrong_bool", 5, "field 'flag': expected true or false, got 'maybe'"},
        {"bad/wrong_enum", "bad/wrong_enum", 5,
         "field 'wrapMode' of Animation: expected a wrap mode (Once, Loop, ClampForever or Default), got "
         "\"Sometimes\""},
        {"bad/wrong_active", "bad/wrong_active", 3, "active: expected true or false"},
        {"bad/bad_layer", "bad/bad_layer", 3, "layer: must be 0..31"},
        {"bad/dangling", "bad/dangling", 5, "field 'target': no object at '/Nowhere'"},
        {"bad/old_scene", "bad/old_scene", 6, "field 'target': no object at '/Root'"},
        {"bad/missing_component", "bad/missing_component", 5, "field 'peer' of TestProbe: no TestProbe on /Plain"},
        {"bad/bad_event", "bad/bad_event", 6, "field 'onPing': no operation 'Nope' on /Broken"},
        {"bad/cycle_a", "bad/cycle_b", 2, "include: cycle back to 'bad/cycle_a.yaml'"},
        {"bad/missing_include", "bad/missing_include", 4, "include: no file 'bad/nothing.yaml'"},
        {"bad/unknown_key", "bad/unknown_key", 3, "unknown object key 'colour'"},
        {"bad/no_name", "bad/no_name", 3, "object without a name"},
        {"bad/no_template", "bad/no_template", 3, "no template named 'Ghost'"},
        {"bad/instance_cycle", "bad/instance_cycle", 12, "instance: template 'A' contains itself"},
        {"bad/instance_override", "bad/instance_override", 6, "type: the instance has no 'TestProbe' to set"},
        {"bad/state_field", "bad/state_field", 7,
         "field 'pings' of TestProbe holds the game's state while it runs; a scene file cannot set it"},
        {"bad/state_override", "bad/state_override", 6,
         "field 'ticks' of TestProbe holds the game's state while it runs; a scene file cannot set it"},
        {"bad/syntax", "bad/syntax", 4, nullptr},
    };
    load("Base");
    // This raw pointer is used after every refused load, which holds only while such a load leaves
    // Base's objects in place.
    GameObject* root = object("/Root");
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.scene);
        // Drops the entries of Base's own start, so that an empty journal below means this load
        // ran no hook.
        journal().clear();
        std::string error;
        EXPECT_FALSE(world().loadSceneNow(c.scene, error));
        std::string where = kScenes + "/" + c.errorFile + ".yaml:" + std::to_string(c.line) + ": ";
        // With a null message just the place is compared: rfind from position 0 matches nowhere
        // but at the start of the error.
        if (c.message)
            EXPECT_EQ(error, where + c.message);
        else
            EXPECT_EQ(error.rfind(where, 0), 0u) << error;

        // Nothing of the broken scene was started; the scene before is untouched.
        EXPECT_EQ(journal(), std::vector<std::string>{});
        EXPECT_EQ(SceneManager::current(), "Base");
        EXPECT_EQ(object("/Broken"), nullptr);
        EXPECT_TRUE(root->alive() && root->activeInHierarchy());
        EXPECT_NE(findTemplate("Soldier"), nullptr);
        EXPECT_EQ(world().roots().size(), 2u);
    }
    // No frame ran inside the loop and the journal was last cleared there, so one frame gives
    // exactly one update.
    frames(1);
    EXPECT_EQ(journalCount("Root.update"), 1);
}

TEST_F(SceneFileTest, AMissingSceneOrABrokenOneAskedForByTheGameIsLoggedAndTheGameGoesOn) {
    load("Base");
    std::string error;
    EXPECT_FALSE(world().loadSceneNow("Nope", error));
    // A file that does not exist has no line to point at, so the message is not in the FILE:LINE
    // form.
    EXPECT_EQ(error, "no scene file " + kScenes + "/Nope.yaml");

    SceneManager::load("bad/dangling");
    frames(1);
    EXPECT_TRUE(logged("error: scene \"bad/dangling\" not loaded: " + kScenes +
                       "/bad/dangling.yaml:5: field 'target': no object at '/Nowhere'"));
    EXPECT_EQ(SceneManager::current(), "Base");
    frames(1);
    // Two updates for two frames: Root was updated in the very frame in which the load failed.
    EXPECT_EQ(journalCount("Root.update"), 2);
}

TEST_F(SceneFileTest, ALoadReplacesEverythingButTheSurvivorsWhichKeepTheirStateAndRoutines) {
    load("Base");
    GameObject* keeper = object("/Keeper");
    auto* kept = keeper->getComponent<Probe>();
    keeper->markSurviveLoads();
    kept->value = 99;
    kept->startRoutine("Blink");
    frames(30);
    ASSERT_EQ(kept->blinks, 1);
    // Weak references rather than pointers, because Root goes with the load and Keeper at the end;
    // afterwards they can still be asked and read as false.
    ObjectRef root = object("/Root");
    ObjectRef keeperRef = keeper;
    // At 60 frames a second this is due after 120 frames. The test runs 1 + 30 + 90 = 121 from
    // here, just past it.
    destroy(keeper, 2.0f);  // a survivor's delayed destroy stands across the load
    journal().clear();

    SceneManager::load("Second");
    frames(1);
    EXPECT_FALSE(root);
    EXPECT_EQ(journalCount("Root.destroy"), 1);
    EXPECT_EQ(journalCount("Keeper.destroy"), 0);
    EXPECT_EQ(journalCount("Keeper.disable"), 0);
    ASSERT_EQ(world().roots().size(), 2u);
    EXPECT_EQ(world().roots()[0], keeper);  // survivors first
    EXPECT_EQ(world().roots()[1]->name, "Other");
    // The new scene's reference finds the survivor, so survivors must be in the world when
    // references are resolved.
    EXPECT_EQ(world().roots()[1]->getComponent<Probe>()->target.get(), keeper);
    EXPECT_EQ(findTemplate("Soldier"), nullptr);
    EXPECT_EQ(SceneManager::current(), "Second");
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6);

    frames(30);
    EXPECT_EQ(kept->value, 99);
    // The wait went on across the load; a routine ended by it would have left the count at 1.
    EXPECT_EQ(kept->blinks, 2);
    frames(90);  // 2.5 s in: the delayed destroy is due
    EXPECT_FALSE(keeperRef);
    EXPECT_EQ(journalCount("Keeper.destroy"), 1);
}

}  // namespace
}  // namespace o17::test
