// SPDX-License-Identifier: MIT
// Instantiation (deep copies with remapped references), deferred destruction and handles.
#include "tests/core/core_test_support.h"

#include <glm/gtc/epsilon.hpp>

namespace o17::test {
namespace {

// Builds small trees of Probe objects, copies or destroys them, and checks the result through
// fields, handles and a shared journal in which the probes' hooks and calls are recorded.
// soldier() supplies a tree whose references point inward, outward and back up, so that a copy
// shows which ones were redirected. Journal checks depend on order: a test clears the journal
// after its setup, then acts, then compares. Destruction has two stages, so tests look at handles
// right after destroy() and at the hooks only once a frame has run.
class InstantiateTest : public CoreTest {
protected:
    /// A staged "Soldier" template: a root probe whose references point inside and outside the tree.
    struct Template {
        GameObject* root;
        Probe* body;
        Probe* head;
        // Not part of root's tree, so a copy has to go on referring to this same object.
        GameObject* outside;
    };
    Template soldier() {
        Template t;
        t.outside = createObject("Outside");
        // The false keeps the root out of the scene, so the template is inactive in the hierarchy
        // and runs no hooks of its own.
        t.root = world().create("Soldier", false);
        t.root->tag = "Enemy";
        t.root->layer = 11;
        t.body = t.root->addComponent<Probe>();
        t.head = stagedProbe("Head", t.root);
        // Switched off so that the copy has to carry the flag over; it also explains why the
        // copied head logs no create or enable.
        t.head->gameObject()->setActive(false);
        t.body->value = 7;
        t.body->label = "soldier";
        t.body->target = t.head->gameObject();
        t.body->peer = t.head;
        // One list holds both kinds of reference, so each element has to be decided separately:
        // the first is redirected, the second kept.
        t.body->group = {t.head->gameObject(), t.outside};
        // This reference sits inside an event's call list and is typed as a plain Object, so
        // redirecting must reach nested handles too.
        t.body->onPing.calls.push_back({Handle<Object>(t.head), "Tick", {}});
        t.head->target = t.outside;
        // Body and head refer to each other, so whichever is copied first points at something
        // whose copy does not exist yet.
        t.head->peer = t.body;
        return t;
    }
};

TEST_F(InstantiateTest, ACopyOfATemplateCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
    Template t = soldier();
    GameObject* copy = instantiate(*t.root, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, t.root);
    auto* body = copy->getComponent<Probe>();
    // Stops the test here if the child is missing, since the next line reads element 0.
    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* headObject = copy->children()[0];
    auto* head = headObject->getComponent<Probe>();

    EXPECT_EQ(copy->name, "Soldier");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer, 11);
    EXPECT_EQ(headObject->name, "Head");
    EXPECT_FALSE(headObject->activeSelf());
    EXPECT_EQ(body->value, 7);
    EXPECT_EQ(body->label, "soldier");
    // Inner references point at the copies, outer ones stay.
    EXPECT_EQ(body->target.get(), headObject);
    EXPECT_EQ(body->peer.get(), head);
    EXPECT_EQ(body->group[0].get(), headObject);
    EXPECT_EQ(body->group[1].get(), t.outside);
    EXPECT_EQ(head->target.get(), t.outside);
    EXPECT_EQ(head->peer.get(), body);
    body->Ping();  // the event's target is the copy's head
    EXPECT_EQ(head->ticks, 1);
    // If the event call still pointed at the template, its head would have been ticked instead of
    // the copy's.
    EXPECT_EQ(t.head->ticks, 0);

    // Only the copy is in the scene and gets hooks; the template stays untouched.
    EXPECT_EQ(journalOf("Soldier"), (std::vector<std::string>{"create", "enable", "Ping"}));
    EXPECT_EQ(journalOf("Head"), std::vector<std::string>{"Tick"});  // called, but inactive: no hooks
    EXPECT_EQ(t.body->target.get(), t.head->gameObject());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(t.root->activeInHierarchy());
}

TEST_F(InstantiateTest, ACopyOfALiveObjectTakesItsCurrentStateAndEnabledFlags) {
    Probe* live = probe("Live");
    live->value = 41;
    live->offset = {1, 0, 0};
    live->setEnabled(false);
    frames(1);
    GameObject* copy = instantiate(*live->gameObject());
    auto* p = copy->getComponent<Probe>();
    EXPECT_EQ(p->value, 41);
    EXPECT_EQ(p->offset, Vec3(1, 0, 0));
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->pings, 0);
    frames(1);
    // The copy has the same name as the original, so this zero covers both: neither disabled probe
    // was updated.
    EXPECT_EQ(journalCount("Live.update"), 0);

    // A copy of an inactive object starts inactive and gets no hooks until switched on.
    live->gameObject()->setActive(false);
    // Cleared after the switch-off, so what that logged cannot be mistaken for a hook of the copy.
    journal().clear();
    GameObject* dormant = instantiate(*live->gameObject());
    EXPECT_FALSE(dormant->activeSelf());
    EXPECT_EQ(journal(), std::vector<std::string>{});
}

TEST_F(InstantiateTest, ACopyIsPlacedAtTheGivenPoseOrKeepsTheOriginalsWorldPose) {
    GameObject* base = createObject("Base");
    base->transform().setLocalPosition({10, 0, 0});
    base->transform().setLocalEulerAngles({0, 90, 0});
    Probe* child = stagedProbe("Child", base);
    child->transform().setLocalPosition({0, 0, 5});
    // Base's quarter turn about Y takes the child's local (0, 0, 5) to (5, 0, 0); adding Base's
    // position gives (15, 0, 0).
    const Vec3 childWorld = child->transform().position();

    GameObject* atPose = instantiate(*child->gameObject(), Vec3(1, 2, 3), math::euler(0, 45, 0));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(atPose->transform().position(), Vec3(1, 2, 3), 1e-4f)));
    EXPECT_NEAR(atPose->transform().eulerAngles().y, 45.0f, 1e-3);
    EXPECT_EQ(atPose->parent(), nullptr);

    // Without a pose the copy becomes a root but stays where the original is seen, so its own
    // rotation must take in the 90 degrees that the original got from Base.
    GameObject* kept = instantiate(*child->gameObject());
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(kept->transform().position(), childWorld, 1e-4f)));
    EXPECT_NEAR(kept->transform().eulerAngles().y, 90.0f, 1e-3);

    // The pose is in world space even with a parent. Read as local to Base, (1, 2, 3) would end up
    // at (13, 2, -1).
    GameObject* under = instantiate(*child->gameObject(), Vec3(1, 2, 3), Quat(1, 0, 0, 0), &base->transform());
    EXPECT_EQ(under->parent(), base);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(under->transform().position(), Vec3(1, 2, 3), 1e-4f)));
}

TEST_F(InstantiateTest, ADestroyedObjectReadsAsGoneAtOnceAndItsHooksRunAtTheFrameEnd) {
    Probe* parent = probe("Parent");
    Probe* child = stagedProbe("Child", parent->gameObject());
    Handle<Probe> handle = child;
    ObjectRef objectHandle = parent->gameObject();
    // Lets both probes start, so the journal compared below holds only what the destroying frame
    // did.
    frames(1);
    journal().clear();

    // The parent destroys its own object in the middle of its update, before the child's turn in
    // the same frame.
    parent->whenUpdated = [](Probe& self) { destroy(self.gameObject()); };
    world().frame(kFrame);
    // The child is gone with its parent before its own update; hooks run parent first.
    EXPECT_EQ(journalWithoutSteps(), (std::vector<std::string>{"Parent.update", "Parent.disable", "Parent.destroy",
                                                               "Child.disable", "Child.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    // A handle whose object has gone still counts as assigned, which sets it apart from one that
    // was never given an object.
    EXPECT_TRUE(handle.assigned());
    EXPECT_TRUE(world().roots().empty());

    // A slot reused by a new object does not bring the old handle back.
    Probe* fresh = probe("Fresh");
    createObject("More");
    EXPECT_FALSE(handle);
    EXPECT_EQ(Handle<Probe>(fresh).get(), fresh);
}

TEST_F(InstantiateTest, DestroyingIsDeferredButSeenAtOnce) {
    Probe* p = probe("P");
    Handle<Probe> h = p;
    destroy(p->gameObject());
    // Reading through p still works because removal waits for the frame's end; after frames(1)
    // only the journal is consulted.
    EXPECT_FALSE(p->alive());
    EXPECT_FALSE(p->gameObject()->alive());
    EXPECT_FALSE(h);
    EXPECT_EQ(journalCount("P.destroy"), 0);
    destroy(p->gameObject());  // twice is harmless
    frames(1);
    EXPECT_EQ(journalCount("P.destroy"), 1);
    EXPECT_EQ(journalCount("P.update"), 0);  // it never got a frame
}

TEST_F(InstantiateTest, AComponentCanGoAloneAndAChildAndItsParentCanGoInOneFrame) {
    Probe* a = probe("A");
    auto* idle = a->gameObject()->addComponent<Idle>();
    Probe* child = stagedProbe("Child", a->gameObject());
    destroy(idle);
    frames(1);
    EXPECT_EQ(a->gameObject()->getComponent<Idle>(), nullptr);
    // Only the Probe is left, which also shows that the transform is not counted among the
    // components.
    EXPECT_EQ(a->gameObject()->components().size(), 1u);
    EXPECT_TRUE(a->alive());

    // Three overlapping requests: the child, then the parent that holds it, then the parent's own
    // component. Each destroy hook must still run exactly once.
    destroy(child->gameObject());
    destroy(a->gameObject());
    destroy(a);
    frames(1);
    EXPECT_EQ(journalCount("A.destroy"), 1);
    EXPECT_EQ(journalCount("Child.destroy"), 1);
    EXPECT_TRUE(world().roots().empty());
}

TEST_F(InstantiateTest, ADelayedDestroyCountsGameTime) {
    Probe* p = probe("P");
    Handle<Probe> h = p;
    destroy(p->gameObject(), 0.5f);
    // 29 frames stay short of 0.5 s and the 30th reaches it, as with a step of a sixtieth of a
    // second.
    frames(29);
    EXPECT_TRUE(h);
    // At scale 0 game time stands still, so the 120 frames add nothing to the delay. The scale is
    // global and must be back at 1 for the last frame to count.
    Time::setTimeScale(0.0f);
    frames(120);
    EXPECT_TRUE(h);
    Time::setTimeScale(1.0f);
    frames(1);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace o17::test
