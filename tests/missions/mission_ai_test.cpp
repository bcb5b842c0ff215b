// SPDX-License-Identifier: MIT
// The mission director on hand-built levels: soldiers counted down, the clocks and their late calls,
// the vehicle's "Action" hook, and the time bomb with its 8 m blast rule and its missing pieces.
#include "flow/game_manager.h"
#include "missions/mission_ai.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/touch_control.h"
#include "platform/ui.h"
#include "tests/flow/game_scene_fixture.h"

namespace o17 {
namespace {

/// Answers the vehicle's "Action" message.
class CarSpecial : public Behaviour {
public:
    // Counts the calls, so a test can tell one hook call from none or from a repeated one.
    int actions = 0;
    void Action() { ++actions; }
    // The handler is bound under its name, since the message reaches the component by the string
    // "Action" and not by its C++ type.
    static void bind(TypeBuilder<CarSpecial>& t) { t.op("Action", &CarSpecial::Action); }
};

// Fixture for the director tests. A test builds the scene around an inactive director, fills in
// its fields, then calls start() and moves time on by frames or game seconds.
class MissionDirector : public test::GameSceneTest {
protected:
    void SetUp() override {
        test::GameSceneTest::SetUp();
        static bool registered = false;
        // The registry outlives a single test while SetUp runs many times, also from inside test
        // bodies, so the type is added on the first run and skipped afterwards.
        if (!registered) Registry::get().add<CarSpecial>("TestCarSpecial");
        registered = true;
        Input::reset();
        // Made anew on each SetUp, so after a test calls SetUp itself, manager refers to the new
        // scene's object and older pointers must not be used.
        manager = make<GameManager>("GameManager");
    }
    // Returns the director still switched off. The caller sets the remaining fields and then calls
    // start(); a field set later would miss the director's start.
    MissionAI* director(Mission kind) {
        GameObject* go = createObject("Director");
        go->setActive(false);  // fields first, as a scene sets them; on start when switched on
        auto* ai = go->addComponent<MissionAI>();
        ai->mission = kind;
        return ai;
    }
    static void start(MissionAI* ai) {
        ai->gameObject()->setActive(true);
        frames(1);
    }
    static GameObject* soldier() {
        GameObject* go = createObject("Soldier");
        go->tag = "Soldier";
        return go;
    }
    /// The clock label under its panel, the panel hidden as a scene keeps it until the clock starts.
    Text* clockLabel() {
        GameObject* panel = createObject("ClockPanel");
        GameObject* label = createObject("Clock");
        label->transform().setParent(&panel->transform(), false);
        panel->setActive(false);
        return label->addComponent<Text>();
    }
    // An empty button name makes the control a joystick, as for "Movement"; "Fire" with "Fire1"
    // gives a plain button.
    GameObject* control(const std::string& name, const std::string& button) {
        GameObject* go = createObject(name);
        auto* tc = go->addComponent<TouchControl>();
        tc->button = button;
        tc->joystick = button.empty();
        return go;
    }
    GameManager* manager = nullptr;
};

TEST_F(MissionDirector, SoldierMissionsCompleteOnTheLastKill) {
    struct Case {
        Mission kind;
        int soldiers;
        bool hidesJoystick;
    };
    for (const Case& c : {Case{Mission::Mission3, 4, true}, Case{Mission::Mission6, 4, false},
                          Case{Mission::Mission3, 0, true}, Case{Mission::Mission6, 0, false}}) {
        SCOPED_TRACE("mission " + std::to_string(static_cast<int>(c.kind)) + ", " + std::to_string(c.soldiers) +
                     " soldiers");
        // GoogleTest has already run SetUp once before the body. Each case runs it again and ends
        // with its own TearDown, so no soldiers, log lines or game state carry over to the next
        // case.
        SetUp();
        for (int i = 0; i < c.soldiers; ++i) soldier();
        GameObject* inactive = soldier();
        inactive->setActive(false);  // only active soldiers count
        MissionAI* ai = director(c.kind);
        ai->moveJoystick = control("Movement", "");
        start(ai);
        EXPECT_EQ(ai->enemiesToKill, c.soldiers);
        EXPECT_EQ(ai->moveJoystick->activeSelf(), !c.hidesJoystick);
        // Stops one kill short: with 4 soldiers three calls leave 1. With 0 soldiers the loop does
        // not run, and the checks below show that an empty level does not complete by itself.
        for (int kill = 1; kill < c.soldiers; ++kill) ai->MissionDone();
        EXPECT_FALSE(manager->isCompleted);
        EXPECT_EQ(logCount("Mission DOne"), 0);
        // The deciding call: 4 soldiers reach 0 here, while an empty level goes from 0 to -1 and
        // completes as well.
        ai->MissionDone();
        EXPECT_TRUE(manager->isCompleted);
        EXPECT_EQ(logCount("Mission DOne"), 1);
        // A kill after the end completes again, which the game manager ignores.
        ai->MissionDone();
        EXPECT_EQ(logCount("Level Complete Fun"), 1);
        // The count is not held at 0. Five calls on 4 soldiers give -1, and two calls on none give
        // -2.
        EXPECT_EQ(ai->enemiesToKill, c.soldiers == 0 ? -2 : -1);
        TearDown();
    }
}

TEST_F(MissionDirector, TheVehicleClockIsLostOnTheTickThatShowsZero) {
    MissionAI* ai = director(Mission::Mission2);
    ai->txtTimer = clockLabel();
    ai->btnWeapon = control("Fire", "Fire1");
    start(ai);
    EXPECT_TRUE(ai->txtTimer->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(ai->btnWeapon->activeSelf());
    EXPECT_EQ(ai->timer, 30);
    // The times in this test fit a label that reads 31 minus the whole seconds since the start: 29
    // after 2 s, 1 after 30 s and 0 after 31 s. The checks sit just beside a tick, so small
    // frame-time differences do not matter.
    gameSeconds(2.05f);
    EXPECT_EQ(ai->txtTimer->text, "29");
    gameSeconds(28.8f);  // 30.85 s after the start: the clock shows 1
    EXPECT_EQ(ai->txtTimer->text, "1");
    EXPECT_FALSE(manager->isOver);
    // Now 31.05 s after the start, past the tick that shows 0. The loss comes with that tick, not
    // one second later.
    gameSeconds(0.2f);
    EXPECT_EQ(ai->txtTimer->text, "0");
    EXPECT_TRUE(manager->isOver);
    EXPECT_EQ(logCount("Game Over Fun"), 1);
    EXPECT_EQ(manager->failureReason(), "Time ran out");
}

TEST_F(MissionDirector, AVehicleReachedInTimeWinsAndTheLateTicksAreIgnored) {
    MissionAI* ai = director(Mission::Mission2);
    ai->txtTimer = clockLabel();
    GameObject* car = createObject("Car");
    ai->carSpecialCollider = car->addComponent<BoxCollider>();
    // Sits on the same object as the collider given to the director, which is how the hook finds
    // it.
    auto* special = car->addComponent<CarSpecial>();
    start(ai);
    gameSeconds(0.3f);
    EXPECT_EQ(logCount("car special assigning"), 0);
    // The hook is called once, between 0.3 s and 0.6 s after the start, not in the first frame.
    gameSeconds(0.3f);
    EXPECT_EQ(logCount("car special assigning"), 1);
    EXPECT_EQ(special->actions, 1);

    gameSeconds(10.0f);
    ai->MissionDone();
    EXPECT_TRUE(manager->isCompleted);
    EXPECT_EQ(logCount("Mission DOne"), 1);
    // The clock goes on below 0 (game time stops at the complete panel, so let it run here).
    Time::setTimeScale(1.0f);
    // From about 10 s in, the clock needs some 24 more seconds to reach -3. The limit of 30 passes
    // leaves room for that and makes a stuck clock fail the check below instead of looping
    // forever.
    for (int i = 0; i < 30 && ai->timer > -3; ++i) {
        // Set again on each pass, because a stop of game time during the last second would keep
        // the clock from ticking.
        Time::setTimeScale(1.0f);
        gameSeconds(1.0f);
    }
    EXPECT_LE(ai->timer, -3);
    EXPECT_TRUE(manager->isOver);  // asked, and ignored: the level stays complete
    // Still one line after several ticks below 0, so the loss is not asked for again on each of
    // them.
    EXPECT_EQ(logCount("Game Over Fun"), 1);
    EXPECT_EQ(logCount("Level Complete Fun"), 1);
}

TEST_F(MissionDirector, TheLongClockRunsTwoMinutes) {
    MissionAI* ai = director(Mission::Mission4);
    ai->txtTimer = clockLabel();
    start(ai);
    // The same rule as the short clock, counted from 120: 1 is shown after 120 s, and the level is
    // lost at 121 s.
    gameSeconds(120.9f);
    EXPECT_FALSE(manager->isOver);
    EXPECT_EQ(ai->txtTimer->text, "1");
    gameSeconds(0.2f);
    EXPECT_TRUE(manager->isOver);
}

class BombMission : public MissionDirector {
protected:
    /// The bomb site at (0, 0, 10) with its marker, the bomb, the effect, three pieces and the
    /// blood panel; the player stands `playerDistance` from the site.
    MissionAI* bombLevel(float playerDistance, bool withPlace = true, bool withPlayer = true) {
        MissionAI* ai = director(Mission::Mission5);
        if (withPlace) createObject("_bombPlacingPosition")->transform().setPosition({0, 0, 10});
        createObject("_Time_Bomb")->transform().setPosition({0, 0, 10});
        ai->timeBomb = createObject("TimeBomb");
        // Differs from 1 on purpose: the planted copy is later expected at scale 1, which a plain
        // copy of this object would not have.
        ai->timeBomb->transform().setLocalScale({3, 3, 3});
        ai->timeBomb->setActive(false);
        ai->explosion = createObject("Explosion");
        ai->explosion->setActive(false);
        ai->explosionObjects = createObject("Depot");
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = createObject("Piece");
            piece->transform().setParent(&ai->explosionObjects->transform(), false);
            piece->addComponent<BoxCollider>();
        }
        ai->pnBlood = createObject("Blood");
        ai->pnBlood->setActive(false);
        ai->btnWeapon = control("Fire", "Fire1");
        if (withPlayer) {
            GameObject* player = createObject("Player1");
            player->tag = "Player";
            // Offset along x alone from the site at (0, 0, 10), so the distance is exactly
            // playerDistance.
            player->transform().setPosition({playerDistance, 0, 10});
        }
        start(ai);
        return ai;
    }
    // Counts root objects by name, switched-off ones included, as the hidden bomb shows; children
    // are not counted.
    static int named(const std::string& name) {
        int n = 0;
        for (GameObject* root : sceneRoots())
            if (root->name == name) ++n;
        return n;
    }
};

TEST_F(BombMission, ThePlayerCloserThanEightMetresDiesInTheBlast) {
    struct Case {
        float distance;
        bool lost;
    };
    // The limit itself is survived: 7.9 m loses, 8.0 m wins.
    for (const Case& c : {Case{7.9f, true}, Case{8.0f, false}, Case{30.0f, false}}) {
        SCOPED_TRACE("player " + std::to_string(c.distance) + " m away");
        SetUp();
        MissionAI* ai = bombLevel(c.distance);
        EXPECT_FALSE(ai->btnWeapon->activeSelf());
        ai->MissionDone();
        ai->MissionDone();  // a second planting does nothing
        frames(1);
        EXPECT_TRUE(ai->once);
        EXPECT_EQ(findObject("_Time_Bomb"), nullptr);
        EXPECT_EQ(named("TimeBomb"), 2);  // the hidden bomb and one planted copy
        // Relies on new root objects being added at the end, so nothing else may be created at the
        // root between planting and this line.
        GameObject* planted = sceneRoots().back();
        EXPECT_EQ(planted->transform().position(), Vec3(0, 0, 10));
        EXPECT_EQ(planted->transform().localScale, Vec3(1, 1, 1));
        // The blast comes 15 s after planting, so the checks stand at 14.9 s and 15.1 s.
        gameSeconds(14.9f);
        EXPECT_TRUE(ai->timeBomb);
        gameSeconds(0.2f);
        EXPECT_FALSE(ai->timeBomb);  // the original goes; the planted copy stays
        EXPECT_EQ(named("TimeBomb"), 1);
        // The pieces were built with a collider and no body; the blast adds the Rigidbody.
        for (GameObject* piece : ai->explosionObjects->children()) EXPECT_NE(piece->getComponent<Rigidbody>(), nullptr);
        // The verdict falls 4 s after the blast, 19 s after planting: none yet at 18.9 s, decided
        // by 19.1 s.
        gameSeconds(3.8f);
        EXPECT_FALSE(manager->isOver || manager->isCompleted);
        gameSeconds(0.2f);
        EXPECT_EQ(manager->isOver, c.lost) << c.distance;
        EXPECT_EQ(manager->isCompleted, !c.lost) << c.distance;
        EXPECT_EQ(ai->pnBlood->activeSelf(), c.lost);
        EXPECT_EQ(manager->failureReason(), c.lost ? "Caught in the blast" : "") << c.distance;
        TearDown();
    }
}

TEST_F(BombMission, ALevelWithoutItsPlacingPositionOrPlayerLogsAndDecidesNothing) {
    MissionAI* ai = bombLevel(20.0f, false, true);
    ai->MissionDone();
    // Past the 19 s at which a complete level is decided, so a verdict that was merely late would
    // show. At 20 m the player would otherwise have won.
    gameSeconds(20.0f);
    EXPECT_TRUE(loggedContaining("no \"_bombPlacingPosition\""));
    EXPECT_FALSE(manager->isOver || manager->isCompleted);

    SetUp();
    // No player is made here, so the distance passed in has no effect.
    ai = bombLevel(20.0f, true, false);
    ai->MissionDone();
    gameSeconds(20.0f);
    EXPECT_TRUE(loggedContaining("no object tagged \"Player\""));
    EXPECT_FALSE(manager->isOver || manager->isCompleted);
}

TEST_F(MissionDirector, TheKindReadsFromItsNameOrNumber) {
    const TypeInfo* type = Registry::get().find("MissionAI");
    ASSERT_NE(type, nullptr);
    MissionAI* ai = director(Mission::Mission1);
    std::string err;
    EXPECT_TRUE(type->field("mission")->set(*ai, Value(std::string("Mission5")), err));
    EXPECT_EQ(ai->mission, Mission::Mission5);
    // Numbers count from 0, so 2 is Mission3 and the valid range is 0 to 5.
    EXPECT_TRUE(type->field("mission")->set(*ai, Value(2), err));
    EXPECT_EQ(ai->mission, Mission::Mission3);
    // Just outside the range at both ends, an unknown name, and a known name in the wrong case:
    // all are refused.
    for (const Value& bad : {Value(6), Value(-1), Value(std::string("Mission7")), Value(std::string("mission1"))})
        EXPECT_FALSE(type->field("mission")->set(*ai, bad, err)) << bad.toString();
}

}  // namespace
}  // namespace o17
