// SPDX-License-Identifier: MIT
// The frame order, game time against real time, physics steps and input latching.
#include "engine/core/subsystem.h"
#include "platform/input.h"
#include "tests/core/core_test_support.h"

namespace o17::test {
namespace {

/// Stands in for physics, presentation and the store in the frame order.
class PhaseRecorder : public Subsystem {
public:
    void fixedStep(float) override { journal().push_back("physics.step"); }
    void afterFixedStep() override { journal().push_back("physics.triggers"); }
    void present() override { journal().push_back("present"); }
    void frameEnd() override { journal().push_back("store.commit"); }
    void sceneLoaded(const std::string& name) override { journal().push_back("scene.loaded " + name); }
};

Routine noteEveryFrame(Probe* p) {
    for (;;) {
        co_await nextFrame();
        p->note("routine");
    }
}

class FrameOrderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        world().addSubsystem(&recorder);
    }
    void TearDown() override {
        world().removeSubsystem(&recorder);
        CoreTest::TearDown();
    }
    PhaseRecorder recorder;
};

TEST_F(FrameOrderTest, EachFrameRunsThePhasesInTheDocumentedOrder) {
    world().setSceneSource([](const std::string& name, BuiltScene& out, std::string&) {
        GameObject* c = World::get().create("C", false);
        c->addComponent<Probe>();
        out.roots.push_back(c);
        return name == "Next";
    });
    Probe* a = probe("A");
    a->gameObject()->markSurviveLoads();
    Probe* b = probe("B");
    a->whenStarted = [](Probe& self) {
        self.startRoutine(noteEveryFrame(&self));
        self.invoke("Ping", 0.0f);
    };
    journal().clear();

    // A frame of exactly one physics step. Nothing has started, so there is no physics hook yet; the
    // routine and the delayed call made during the frame wait for the next one.
    world().frame(0.02f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"physics.step", "physics.triggers", "A.start", "B.start", "A.update",
                                        "B.update", "A.late", "B.late", "A.gui", "B.gui", "present", "store.commit"}));

    // A destroys B and asks for a scene: B reads as gone at once, both happen at the frame's end.
    a->whenUpdated = [b](Probe&) {
        destroy(b->gameObject());
        SceneManager::load("Next");
    };
    journal().clear();
    world().frame(0.02f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"physics.step", "A.fixed", "B.fixed", "physics.triggers", "A.update",
                                        "A.routine", "A.Ping", "A.late", "A.gui", "present", "B.disable", "B.destroy",
                                        "C.create", "C.enable", "scene.loaded Next", "store.commit"}));
    EXPECT_EQ(SceneManager::current(), "Next");
}

TEST_F(FrameOrderTest, PhysicsStepsFollowGameTimeAndABacklogIsCappedAtEightSteps) {
    Probe* p = probe("P");
    auto steps = [&] { return journalCount("physics.step"); };
    frames(1);  // starts P
    journal().clear();
    frames(60);
    EXPECT_EQ(steps(), 50);  // one second of 0.02 s steps
    EXPECT_EQ(journalCount("P.fixed"), 50);

    journal().clear();
    world().frame(1.0f);  // a one-second hitch: the backlog is dropped after eight steps
    EXPECT_EQ(steps(), 8);
    journal().clear();
    world().frame(0.02f);
    EXPECT_EQ(steps(), 1);
    (void)p;
}

Routine waitThenNote(Probe* p, float seconds, bool realtime) {
    co_await (realtime ? waitRealtime(seconds) : wait(seconds));
    p->note("resumed");
}

struct TimeScaleCase {
    float scale;
    int gameWaitFrame;  // frame at which a 0.5 s game-time wait resumes; -1: never
    int realWaitFrame;  // the same for a real-time wait
    int physicsSteps;   // in 60 frames
};

TEST_F(FrameOrderTest, GameTimeWaitsDelayedCallsAndPhysicsFollowTheTimeScaleRealTimeWaitsDoNot) {
    const TimeScaleCase cases[] = {
        {1.0f, 30, 30, 50},
        {2.0f, 15, 30, 100},
        {0.5f, 60, 30, 25},
        {0.0f, -1, 30, 0},
    };
    for (const TimeScaleCase& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        world().reset();
        journal().clear();
        Time::setTimeScale(c.scale);
        Probe* game = probe("Game");
        Probe* real = probe("Real");
        Probe* delayed = probe("Delayed");
        game->startRoutine(waitThenNote(game, 0.5f, false));
        real->startRoutine(waitThenNote(real, 0.5f, true));
        delayed->invoke("Ping", 0.5f);
        int gameFrame = -1, realFrame = -1, pingFrame = -1;
        for (int f = 1; f <= 120; ++f) {
            world().frame(kFrame);
            if (gameFrame < 0 && journalCount("Game.resumed")) gameFrame = f;
            if (realFrame < 0 && journalCount("Real.resumed")) realFrame = f;
            if (pingFrame < 0 && journalCount("Delayed.Ping")) pingFrame = f;
            if (f == 60) {
                EXPECT_EQ(journalCount("physics.step"), c.physicsSteps);
                EXPECT_NEAR(Time::time(), c.scale * 1.0f, 1e-4);
                EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
                EXPECT_NEAR(Time::deltaTime(), c.scale * kFrame, 1e-6);
                EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-6);
            }
        }
        EXPECT_EQ(gameFrame, c.gameWaitFrame);
        EXPECT_EQ(pingFrame, c.gameWaitFrame);
        EXPECT_EQ(realFrame, c.realWaitFrame);
    }
}

TEST_F(FrameOrderTest, InsideAPhysicsStepTheFrameDeltaIsTheStep) {
    class StepReader : public Probe {
    public:
        float seen = 0;
        void onFixedUpdate() override { seen = Time::deltaTime(); }
    };
    Registry::get().add<StepReader>("TestStepReader");
    auto* r = createObject("R")->addComponent<StepReader>();
    frames(3);
    EXPECT_FLOAT_EQ(r->seen, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), kFrame, 1e-6);
}

TEST_F(FrameOrderTest, InputFedBetweenFramesIsLatchedForTheNextFrame) {
    struct Seen {
        bool held, down, up;
        float axis;
    };
    std::vector<Seen> seen;
    Probe* p = probe("P");
    p->whenUpdated = [&](Probe&) {
        seen.push_back({Input::getButton("Fire1"), Input::getButtonDown("Fire1"), Input::getButtonUp("Fire1"),
                        Input::getAxis("Mouse Scroll Wheel")});
    };
    Input::reset();
    Input::tap("Fire1");
    Input::setAxis("Mouse Scroll Wheel", 0.5f);
    frames(3);
    Input::press("Fire1");
    frames(2);
    Input::release("Fire1");
    frames(1);
    Input::reset();

    ASSERT_EQ(seen.size(), 6u);
    // A tap is down for exactly one frame and goes up the next.
    EXPECT_TRUE(seen[0].held && seen[0].down && !seen[0].up);
    EXPECT_TRUE(!seen[1].held && !seen[1].down && seen[1].up);
    EXPECT_TRUE(!seen[2].held && !seen[2].up);
    // A hold is down on its first frame, then held until released.
    EXPECT_TRUE(seen[3].held && seen[3].down);
    EXPECT_TRUE(seen[4].held && !seen[4].down);
    EXPECT_TRUE(!seen[5].held && seen[5].up);
    for (const Seen& s : seen) EXPECT_FLOAT_EQ(s.axis, 0.5f);
}

}  // namespace
}  // namespace o17::test
