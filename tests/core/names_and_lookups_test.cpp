// SPDX-License-Identifier: MIT
// Interned names, the one path resolver, the one operation lookup and the message runaway guard.
#include "engine/core/scene_paths.h"
#include "platform/name.h"
#include "tests/core/core_test_support.h"

namespace o17::test {
namespace {

// Checks how text leads to things: names to ids, paths to objects, operation names to the
// component that answers, and types to components in scene order. LookupTest builds one small
// scene with a repeated root name and an inactive branch, and its tests add the probes they need.
// Lookups are repeated straight after destroy() with no frame between, since destroyed things must
// vanish from them at once. The last test floods one frame with messages to reach the delivery
// cap.
TEST(NameId, TheSameTextIsTheSameIdAndReadsBack) {
    // b is put together at run time, so it can equal a only by its text, not by sharing a
    // literal's address.
    const NameId a("Ping"), b(std::string("Pi") + "ng"), c("Pong");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.str(), "Ping");
    EXPECT_EQ(c.str(), "Pong");
    EXPECT_TRUE(NameId().empty());
    EXPECT_EQ(NameId(""), NameId());
    EXPECT_FALSE(a.empty());
}

class LookupTest : public CoreTest {
protected:
    /// /Base/Arm/Hand, a second root also named Base with a child Leg, and /Off (inactive) /Off/Lamp.
    void SetUp() override {
        // The base fixture is set up first, before any object is made.
        CoreTest::SetUp();
        base_ = createObject("Base");
        hand_ = child(child(base_, "Arm"), "Hand");
        otherBase_ = createObject("Base");
        leg_ = child(otherBase_, "Leg");
        off_ = createObject("Off");
        lamp_ = child(off_, "Lamp");
        // Only Off itself is switched off. Lamp keeps its own flag and is inactive through its
        // parent, which is the case the active-only searches must catch.
        off_->setActive(false);
    }
    static GameObject* child(GameObject* parent, const std::string& name) {
        GameObject* go = createObject(name);
        // The object starts as a root and is then moved under its parent, behind the children
        // already there; the scene-order test relies on this.
        go->transform().setParent(&parent->transform());
        return go;
    }
    GameObject *base_ = nullptr, *hand_ = nullptr, *otherBase_ = nullptr, *leg_ = nullptr;
    GameObject *off_ = nullptr, *lamp_ = nullptr;
};

TEST_F(LookupTest, APathFindsTheFirstRootOfItsNameThatHoldsTheRest) {
    auto any = [](const GameObject&) { return true; };
    auto active = [](const GameObject& g) { return g.activeInHierarchy(); };
    struct Case {
        std::string path;
        bool activeOnly;
        GameObject* want;  // null: nothing found
    };
    // The leading slash is optional. For "/Base/Leg" the search must not give up at the first
    // Base, and the active-only rows show that an inactive object counts as not found.
    const std::vector<Case> cases = {
        {"/Base", false, base_},
        {"Base/Arm/Hand", false, hand_},
        {"/Base/Arm/Hand", true, hand_},
        {"/Base/Leg", false, leg_},  // the first Base has no Leg: the second one does
        {"/Base/Arm/Foot", false, nullptr},
        {"/Nobody", false, nullptr},
        {"/Off/Lamp", false, lamp_},
        {"/Off/Lamp", true, nullptr},
        {"/Off", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.activeOnly ? " (active only)" : ""));
        GameObject* found = c.activeOnly ? findByPath(c.path, world().roots(), active)
                                         : findByPath(c.path, world().roots(), any);
        EXPECT_EQ(found, c.want);
    }
    EXPECT_EQ(findObject("/Base/Arm/Hand"), hand_);
    // findObject sees active objects only, so it misses the Lamp that findByPath returned with the
    // unrestricted filter.
    EXPECT_EQ(findObject("/Off/Lamp"), nullptr);
}

TEST(ScenePaths, AComponentPathSplitsAtTheLastColonAfterTheLastSlash) {
    struct Case {
        std::string path, object, type;
    };
    // In "/A:x/B" the colon comes before the last slash, so it is part of an object's name and the
    // type stays empty.
    const std::vector<Case> cases = {
        {"/A/B:Probe", "/A/B", "Probe"},
        {"/A/B", "/A/B", ""},
        {"/A:Probe", "/A", "Probe"},
        {"/A:x/B", "/A:x/B", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ComponentPath p = splitComponentPath(c.path);
        EXPECT_EQ(p.objectPath, c.object);
        EXPECT_EQ(p.typeName, c.type);
    }
}

TEST_F(LookupTest, AnOperationGoesToTheComponentItselfElseToTheFirstOnItsObjectThatHasIt) {
    // Added ahead of the probes, so the search has to pass over a component that lacks the
    // operation.
    Idle* idle = base_->addComponent<Idle>();
    Probe* first = base_->addComponent<Probe>();
    // A second probe, there to take over once the first is destroyed.
    base_->addComponent<Probe>();
    const NameId ping("Ping");

    OpTarget onObject = findOperation(*base_, ping);
    ASSERT_TRUE(onObject);
    EXPECT_EQ(onObject.receiver, first);
    EXPECT_EQ(onObject.op->name, "Ping");
    EXPECT_EQ(findOperation(*idle, ping).receiver, first);  // Idle has no Ping: its object's first one
    EXPECT_FALSE(findOperation(*base_, NameId("NoSuchOperation")));
    EXPECT_FALSE(findOperation(*leg_, ping));

    destroy(first);  // gone at once: the next one answers
    EXPECT_NE(findOperation(*base_, ping).receiver, first);
}

TEST_F(LookupTest, FindingByTypeGoesInSceneOrderNotInTheOrderComponentsWereMade) {
    // The probes are made in an order that differs from the scene's on purpose: the one on Leg
    // comes first here but last among the active results.
    Probe* onLeg = leg_->addComponent<Probe>();
    Probe* onHand = hand_->addComponent<Probe>();
    Probe* onLamp = lamp_->addComponent<Probe>();
    Probe* onBase = base_->addComponent<Probe>();
    Probe* secondOnHand = hand_->addComponent<Probe>();
    // Made last, but in the scene it comes under the first Base, after Arm/Hand.
    GameObject* late = child(base_, "Late");
    Probe* onLate = late->addComponent<Probe>();
    // Outside the scene: never found.
    world().create("Staged", false)->addComponent<Probe>();

    // Depth first: Base, then Hand's two in the order they were added, then Late, then Leg under
    // the second Base. Lamp is left out as inactive and appears only when inactive objects are
    // asked for.
    EXPECT_EQ(findObjectsOfType<Probe>(), (std::vector<Probe*>{onBase, onHand, secondOnHand, onLate, onLeg}));
    EXPECT_EQ(findObjectsOfType<Probe>(true),
              (std::vector<Probe*>{onBase, onHand, secondOnHand, onLate, onLeg, onLamp}));
    EXPECT_EQ(findObjectOfType<Probe>(), onBase);

    // Moving an object moves its place; destroyed things are gone at once.
    leg_->transform().setParent(&base_->transform());
    // This removes just the component, so Base and its children stay; the next line takes Hand
    // with both of its probes, leaving Late and the newly moved Leg.
    destroy(onBase);
    destroy(hand_);
    EXPECT_EQ(findObjectsOfType<Probe>(), (std::vector<Probe*>{onLate, onLeg}));
    EXPECT_EQ(findObjectOfType<Probe>(), onLate);
    off_->setActive(true);
    // Off is the last root, so once it is active its Lamp closes the list.
    EXPECT_EQ(findObjectsOfType<Probe>().back(), onLamp);
}

TEST_F(LookupTest, MessagesPastTheFrameCapAreDroppedWithTheirNameAndTheNextFrameDeliversAgain) {
    Probe* p = base_->addComponent<Probe>();
    const NameId tick("Tick");
    constexpr int kSent = World::kMaxDeliveriesPerFrame + 50;
    bool flood = true;
    p->whenUpdated = [&](Probe& self) {
        if (!flood) return;
        // Lowered before sending, so the flood happens in a single update.
        flood = false;
        for (int i = 0; i < kSent; ++i) sendMessage(self.gameObject(), tick);
    };
    frames(2);  // started in the first, floods in the second
    // The callback refers to this test's local variables, so it must not outlive them.
    p->whenUpdated = nullptr;
    EXPECT_EQ(p->ticks, World::kMaxDeliveriesPerFrame);
    EXPECT_TRUE(logged("error: runaway message 'Tick': too many deliveries in one frame; dropped"));
    journal().clear();

    frames(1);
    sendMessage(base_, "Tick");
    // Exactly one more: the 50 messages over the cap were dropped, not held back for a later
    // frame.
    EXPECT_EQ(p->ticks, World::kMaxDeliveriesPerFrame + 1);
}

}  // namespace
}  // namespace o17::test
