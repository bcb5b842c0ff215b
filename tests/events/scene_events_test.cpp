// SPDX-License-Identifier: MIT
// The scene events: a trigger zone's tag filter and its once / every-time rule, the use target, and
// control events fed by the virtual input (so every device reaches them), including a switched-off
// touch control that no device can press any more.
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene_events.h"
#include "platform/touch_control.h"
#include "tests/core/core_test_support.h"

namespace o17 {
namespace {

class SceneEvents : public test::CoreTest {
protected:
    void SetUp() override {
        test::CoreTest::SetUp();
        Input::reset();
        receiver = createObject("Receiver")->addComponent<test::Probe>();
    }
    void TearDown() override {
        Input::reset();
        test::CoreTest::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(test::kFrame);
    }
    /// An event that pings the receiver.
    Event ping() const {
        Event e;
        e.calls.push_back({receiver->gameObject(), "Ping", {}});
        return e;
    }
    TriggerZone* zoneAhead(bool once) {
        GameObject* go = createObject("Zone");
        go->transform().setPosition({0, 1, 3});
        auto* box = go->addComponent<BoxCollider>();
        box->size = {4, 2, 1};
        box->isTrigger = true;
        auto* zone = go->addComponent<TriggerZone>();
        zone->once = once;
        zone->onEnter = ping();
        return zone;
    }
    /// A body with its collider on a child, the tag on the root (as a character's parts are).
    CharacterController* body(const std::string& tag, Vec3 at) {
        GameObject* root = createObject("Body");
        root->tag = tag;
        GameObject* part = createObject("Part");
        part->transform().setParent(&root->transform(), false);
        root->transform().setPosition(at);
        auto* cc = part->addComponent<CharacterController>();
        cc->height = 1.8f;
        cc->radius = 0.4f;
        return cc;
    }
    /// Walks right through the zone along z, then back through it, and so on: `passes` entries.
    void walkThrough(CharacterController* cc, int passes) {
        for (int p = 0; p < passes; ++p)
            for (int i = 0; i < 60; ++i) {
                cc->move({0, 0, p % 2 == 0 ? 0.1f : -0.1f});
                frames(1);
            }
    }
    test::Probe* receiver = nullptr;
};

TEST_F(SceneEvents, ATriggerZoneFiresPerEntryOfATaggedObjectOnly) {
    struct Case {
        bool once;
        const char* tag;
        int passes;
        int pings;
    };
    const Case cases[] = {
        {false, "Player", 2, 2},  // every entry fires, once per entry (not per step inside)
        {true, "Player", 2, 1},   // only the first entry
        {false, "Enemy", 2, 0},   // the wrong tag never fires
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("once ") + (c.once ? "true" : "false") + ", tag " + c.tag);
        World::get().reset();
        receiver = createObject("Receiver")->addComponent<test::Probe>();
        TriggerZone* zone = zoneAhead(c.once);
        CharacterController* walker = body(c.tag, {0, 1, 0});
        frames(1);
        walkThrough(walker, c.passes);
        EXPECT_EQ(receiver->pings, c.pings);
        EXPECT_EQ(zone->entries, c.pings);
    }
}

TEST_F(SceneEvents, AnEmptyTagFilterLetsEveryColliderIn) {
    TriggerZone* zone = zoneAhead(false);
    zone->tagFilter = "";
    CharacterController* walker = body("Untagged", {0, 1, 0});
    frames(1);
    walkThrough(walker, 1);
    EXPECT_EQ(receiver->pings, 1);
}

TEST_F(SceneEvents, AZoneRidingOnAMovingObjectReachesAStandingPlayer) {
    GameObject* car = createObject("Car");
    car->transform().setPosition({0, 0, -10});
    TriggerZone* zone = zoneAhead(true);
    zone->follow = car;
    CharacterController* player = body("Player", {0, 1, 0});
    frames(2);
    EXPECT_EQ(zone->transform().position(), Vec3(0, 0, -10));
    for (int i = 0; i < 120 && receiver->pings == 0; ++i) {
        car->transform().translate({0, 0, 0.2f}, true);
        player->move({0, -0.01f, 0});  // standing: the walker pushes it to the ground every frame
        frames(1);
    }
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_GT(car->transform().position().z, -10.0f);
    EXPECT_LT(car->transform().position().z, 1.0f);
}

TEST_F(SceneEvents, AUseTargetAnswersThePlayersUseMessage) {
    GameObject* jeep = createObject("Jeep");
    auto* target = jeep->addComponent<UseTarget>();
    target->onUse = ping();
    target->once = true;
    frames(1);
    sendMessage(jeep, "OnPlayerUse");
    sendMessage(jeep, "OnPlayerUse");
    EXPECT_EQ(receiver->pings, 1);
    target->once = false;
    sendMessage(jeep, "OnPlayerUse");
    EXPECT_EQ(receiver->pings, 2);
    EXPECT_EQ(target->uses, 2);
}

TEST_F(SceneEvents, ControlEventsFollowTheVirtualInput) {
    auto* events = createObject("FireEvents")->addComponent<ControlEvents>();
    events->button = "Fire1";
    events->onPress = ping();
    Event released;
    released.calls.push_back({receiver->gameObject(), "Add", {Value(10)}});
    events->onRelease = released;
    frames(1);
    Input::press("Fire1");
    frames(3);
    EXPECT_EQ(receiver->pings, 1);  // one press, however long it is held
    Input::release("Fire1");
    frames(1);
    EXPECT_EQ(receiver->value, 10);
    Input::tap("Fire1");
    frames(2);
    EXPECT_EQ(receiver->pings, 2);
    EXPECT_EQ(receiver->value, 20);
}

TEST_F(SceneEvents, ADragFiresInEveryFrameTheAxesMove) {
    auto* events = createObject("StickEvents")->addComponent<ControlEvents>();
    events->axisX = "Horizontal";
    events->axisY = "Vertical";
    events->onDrag = ping();
    frames(1);
    Input::setAxis("Vertical", 0.01f);  // below the threshold: a resting stick
    frames(2);
    EXPECT_EQ(receiver->pings, 0);
    Input::setAxis("Vertical", -0.8f);
    frames(3);
    EXPECT_EQ(receiver->pings, 3);
    Input::setAxis("Vertical", 0.0f);
    frames(2);
    EXPECT_EQ(receiver->pings, 3);
}

TEST_F(SceneEvents, ASwitchedOffTouchControlIsOffForEveryDevice) {
    GameObject* panel = createObject("Panel");
    GameObject* fire = createObject("Fire");
    fire->transform().setParent(&panel->transform(), false);
    fire->addComponent<TouchControl>()->button = "Fire1";
    GameObject* stick = createObject("Movement");
    auto* joystick = stick->addComponent<TouchControl>();
    joystick->joystick = true;
    Input::press("Fire1");
    Input::setAxis("Horizontal", 1.0f);
    frames(1);
    ASSERT_TRUE(Input::getButton("Fire1"));

    fire->setActive(false);
    stick->setActive(false);
    EXPECT_FALSE(Input::getButton("Fire1"));  // the key or trigger still holds it: it stays off
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);

    fire->setActive(true);
    stick->setActive(true);
    EXPECT_TRUE(Input::getButton("Fire1"));
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);

    // Hidden with its panel (a pause screen), the control's keys keep working.
    panel->setActive(false);
    EXPECT_TRUE(Input::getButton("Fire1"));
    // Destroyed while off (a scene load), it leaves no block behind.
    panel->setActive(true);
    fire->setActive(false);
    destroy(fire);
    frames(1);
    EXPECT_TRUE(Input::getButton("Fire1"));
}

}  // namespace
}  // namespace o17
