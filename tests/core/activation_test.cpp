// SPDX-License-Identifier: MIT
// Activation: which hooks run when objects and behaviours are switched on and off, and what the
// game's lookups see.
#include "tests/core/core_test_support.h"

namespace o17::test {
namespace {

using Lines = std::vector<std::string>;

// The tests compare exact hook lists, so setup matters: probe() makes an active object whose
// create and enable are journaled at once, and most tests clear the journal before the switch they
// study.
class ActivationTest : public CoreTest {};

// Panel is switched off while still staged, so entering the scene gives it no hook at all.
// setActive(true) then runs create and enable before it returns, while start waits for the next
// frame.
TEST_F(ActivationTest, AnObjectInactiveAtLoadGetsCreateAndEnableWhenFirstActivatedAndStartBeforeItsFirstUpdate) {
    GameObject* root = world().create("Root", false);
    Probe* panel = stagedProbe("Panel", root);
    panel->gameObject()->setActive(false);
    world().enterScene(*root);
    frames(3);
    EXPECT_EQ(journalOf("Panel"), Lines{});
    EXPECT_FALSE(panel->isActiveAndEnabled());

    panel->gameObject()->setActive(true);
    EXPECT_EQ(journalOf("Panel"), (Lines{"create", "enable"}));
    frames(1);
    // No "fixed" line is expected: physics steps come before start within a frame, and a behaviour
    // that has not started gets no physics hook.
    EXPECT_EQ(journalOf("Panel"), (Lines{"create", "enable", "start", "update", "late", "gui"}));
}

TEST_F(ActivationTest, DeactivationDisablesAndStopsRoutinesButNotDelayedCallsReactivationOnlyEnables) {
    Probe* p = probe("P");
    p->startRoutine("Blink");
    // The first call comes after 0.1 s and then one every 0.1 s, so the ten in one second fall on
    // frames 6, 12 and so on up to 60.
    p->invokeRepeating("Tick", 0.1f, 0.1f);
    frames(60);  // one second: two blinks, ten ticks
    EXPECT_EQ(p->blinks, 2);
    EXPECT_EQ(p->ticks, 10);

    journal().clear();
    p->gameObject()->setActive(false);
    EXPECT_EQ(journalOf("P"), Lines{"disable"});
    frames(60);
    EXPECT_EQ(p->blinks, 2);  // stopped for good
    EXPECT_EQ(p->ticks, 20);  // the repeating call goes on while inactive
    EXPECT_TRUE(p->isInvoking("Tick"));
    // The journal was not cleared after the switch, so "disable" still leads. The missing "update"
    // lines show that the frame hooks stopped while the calls went on.
    EXPECT_EQ(journalOf("P"),
              (Lines{"disable", "Tick", "Tick", "Tick", "Tick", "Tick", "Tick", "Tick", "Tick", "Tick", "Tick"}));

    journal().clear();
    p->gameObject()->setActive(true);
    frames(60);
    // Just the first line is compared, because the repeating Tick still writes between the
    // updates.
    EXPECT_EQ(journalOf("P")[0], "enable");
    EXPECT_EQ(journalCount("P.create"), 0);
    EXPECT_EQ(journalCount("P.start"), 0);
    EXPECT_EQ(journalCount("P.update"), 60);
    EXPECT_EQ(p->blinks, 2);  // a stopped routine does not come back with the object
}

// Blink counts without writing to the journal, so "disable" stands alone there. Its waits end at
// about frames 30 and 60 of the 61 run, the second well after the behaviour was disabled.
TEST_F(ActivationTest, ADisabledBehaviourGetsNoFrameHooksButItsRoutinesGoOn) {
    Probe* p = probe("P");
    p->startRoutine("Blink");
    frames(1);
    journal().clear();

    p->setEnabled(false);
    frames(60);
    EXPECT_EQ(journalOf("P"), Lines{"disable"});
    EXPECT_EQ(p->blinks, 2);
    EXPECT_FALSE(p->isActiveAndEnabled());

    journal().clear();
    p->setEnabled(true);
    frames(1);
    EXPECT_EQ(journalOf("P").front(), "enable");
    EXPECT_EQ(journalCount("P.update"), 1);
    EXPECT_EQ(journalCount("P.start"), 0);  // a behaviour starts once in its life
}

// Updates run in creation order here, so First acts before the other two have had their turn in
// the same pass.
TEST_F(ActivationTest, AHookThatSwitchesOthersTakesEffectWithinTheSameFramePass) {
    Probe* first = probe("First");
    Probe* second = probe("Second");
    Probe* third = probe("Third");
    frames(1);
    first->whenUpdated = [&](Probe&) {
        // The frames(1) above was frame 1, so this branch runs in the first frame after the
        // journal is cleared and the next one in the second.
        if (Time::frameCount() == 2) {
            second->setEnabled(false);
            third->gameObject()->setActive(false);
        }
        if (Time::frameCount() == 3) second->setEnabled(true);
    };
    journal().clear();
    frames(1);
    EXPECT_EQ(journalCount("Second.update"), 0);
    EXPECT_EQ(journalCount("Third.update"), 0);
    frames(1);  // switched back on by an earlier behaviour: its place in the pass comes later
    EXPECT_EQ(journalCount("Second.update"), 1);
    EXPECT_EQ(journalCount("Third.update"), 0);
}

// Unlike an inactive object, an active one with a disabled behaviour does get create on entering
// the scene; enable and start are held back until setEnabled(true).
TEST_F(ActivationTest, ABehaviourDisabledAtLoadIsCreatedButStartsOnlyWhenFirstEnabled) {
    GameObject* root = world().create("Root", false);
    Probe* p = root->addComponent<Probe>();
    p->setEnabled(false);
    world().enterScene(*root);
    frames(2);
    EXPECT_EQ(journalOf("Root"), Lines{"create"});

    p->setEnabled(true);
    frames(1);
    EXPECT_EQ(journalOf("Root"), (Lines{"create", "enable", "start", "update", "late", "gui"}));
}

TEST_F(ActivationTest, ParentsSwitchTheirSubtreeAChildSwitchedOffItselfStaysOff) {
    Probe* parent = probe("Parent");
    Probe* on = stagedProbe("On", parent->gameObject());
    Probe* off = stagedProbe("Off", parent->gameObject());
    off->gameObject()->setActive(false);
    frames(1);
    journal().clear();

    parent->gameObject()->setActive(false);
    // The parent's hook comes before the child's. Off writes nothing, since its own switch had
    // already made it inactive.
    EXPECT_EQ(journal(), (Lines{"Parent.disable", "On.disable"}));
    EXPECT_FALSE(on->gameObject()->activeInHierarchy());
    // activeSelf is the object's own switch and ignores its ancestors, which is how On comes back
    // with its parent and Off does not.
    EXPECT_TRUE(on->gameObject()->activeSelf());

    journal().clear();
    parent->gameObject()->setActive(true);
    EXPECT_EQ(journal(), (Lines{"Parent.enable", "On.enable"}));
    EXPECT_FALSE(off->gameObject()->activeInHierarchy());

    // Moving an active object under an inactive parent switches it off, and back on when moved out.
    parent->gameObject()->setActive(false);
    Probe* loose = probe("Loose");
    journal().clear();
    loose->transform().setParent(&parent->transform());
    EXPECT_EQ(journal(), Lines{"Loose.disable"});
    loose->transform().setParent(nullptr);
    // The list runs on from the move in. There is no second "create", so changing parents only
    // disables and enables.
    EXPECT_EQ(journal(), (Lines{"Loose.disable", "Loose.enable"}));
}

// On an active object addComponent itself runs create and enable; on an inactive one both wait for
// the first activation, as they do for a loaded object.
TEST_F(ActivationTest, AComponentAddedAtRunTimeGetsItsHooksAsALoadedOne) {
    GameObject* active = createObject("Active");
    GameObject* inactive = createObject("Inactive");
    inactive->setActive(false);
    active->addComponent<Probe>();
    inactive->addComponent<Probe>();
    EXPECT_EQ(journalOf("Active"), (Lines{"create", "enable"}));
    EXPECT_EQ(journalOf("Inactive"), Lines{});
    frames(1);
    EXPECT_EQ(journalOf("Active"), (Lines{"create", "enable", "start", "update", "late", "gui"}));
    inactive->setActive(true);
    EXPECT_EQ(journalOf("Inactive"), (Lines{"create", "enable"}));
}

TEST_F(ActivationTest, ARoutineIsNotStartedOnAnInactiveObjectADelayedCallIs) {
    Probe* p = probe("P");
    p->gameObject()->setActive(false);
    // A refused start returns 0 and logs an error instead of throwing or queuing the routine.
    EXPECT_EQ(p->startRoutine("Blink"), 0u);
    EXPECT_TRUE(logged("error: routine Blink not started: /P is inactive"));
    p->invoke("Tick", 0.1f);
    p->gameObject()->setActive(true);
    frames(60);
    // Sixty frames would hold two blinks, so 0 shows that the refused routine was not kept for the
    // reactivation.
    EXPECT_EQ(p->blinks, 0);
    EXPECT_EQ(p->ticks, 1);
}

TEST_F(ActivationTest, LookupsSeeOnlyActiveObjectsUnlessAskedForInactiveOnes) {
    GameObject* root = world().create("Root", false);
    GameObject* shown = world().create("Shown", false);
    GameObject* hidden = world().create("Hidden", false);
    // The subtree is put together while staged, so enterScene on the root brings both children in,
    // Hidden already switched off.
    world().setParent(*shown, root);
    world().setParent(*hidden, root);
    shown->tag = "Flesh";
    hidden->tag = "Flesh";
    hidden->setActive(false);
    Probe* shownProbe = shown->addComponent<Probe>();
    Probe* hiddenProbe = hidden->addComponent<Probe>();
    world().enterScene(*root);

    EXPECT_EQ(findObject("Shown"), shown);
    EXPECT_EQ(findObject("Hidden"), nullptr);
    EXPECT_EQ(findObject("/Root/Shown"), shown);
    EXPECT_EQ(findObject("/Root/Hidden"), nullptr);
    EXPECT_EQ(findAllWithTag("Flesh"), std::vector<GameObject*>{shown});
    EXPECT_EQ(findObjectsOfType<Probe>(), std::vector<Probe*>{shownProbe});
    // Passing true adds behaviours on inactive objects to the result.
    EXPECT_EQ(findObjectsOfType<Probe>(true), (std::vector<Probe*>{shownProbe, hiddenProbe}));
    EXPECT_EQ(findTemplate("Shown"), nullptr);

    hidden->setActive(true);
    EXPECT_EQ(findAllWithTag("Flesh").size(), 2u);
    destroy(shown);  // gone from lookups at once, before the frame ends
    EXPECT_EQ(findObject("Shown"), nullptr);
    // Both objects carry the tag, so getting Hidden shows that the destroyed one is passed over.
    EXPECT_EQ(findWithTag("Flesh"), hidden);
    EXPECT_EQ(findObjectOfType<Probe>(), hiddenProbe);
}

}  // namespace
}  // namespace o17::test
