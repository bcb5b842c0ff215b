// SPDX-License-Identifier: MIT
// Timed routines and delayed and repeating calls: when they resume, how they are stopped, how
// they end with their owner.
#include "tests/core/core_test_support.h"

namespace o17::test {
namespace {

class RoutineTest : public CoreTest {};

/// Counts resumes through each kind of short wait; a wait never resumes in the frame that made it.
Routine shortWaits(int* resumes) {
    for (;;) {
        co_await nextFrame();
        ++*resumes;
        co_await wait(0.0f);
        ++*resumes;
        co_await waitRealtime(0.0f);
        ++*resumes;
    }
}

TEST_F(RoutineTest, NextFrameAndZeroWaitsResumeOncePerFrame) {
    Probe* p = probe("P");
    int resumes = 0;
    p->startRoutine(shortWaits(&resumes));
    frames(9);
    EXPECT_EQ(resumes, 9);
}

TEST_F(RoutineTest, ARoutineStartedInAHookWaitsForTheNextFrameEvenWithANextFrameWait) {
    Probe* p = probe("P");
    int resumes = 0;
    p->whenUpdated = [&](Probe& self) {
        if (Time::frameCount() == 1) self.startRoutine(shortWaits(&resumes));
    };
    frames(1);
    EXPECT_EQ(resumes, 0);
    frames(1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(RoutineTest, JoiningARoutineStartedByNameWaitsUntilItEnds) {
    Probe* p = probe("P");
    p->startRoutine("Outer");
    EXPECT_EQ(journalOf("P"), (std::vector<std::string>{"create", "enable", "Outer.start"}));
    frames(59);
    EXPECT_EQ(journalCount("P.Inner.end"), 0);
    EXPECT_EQ(journalCount("P.Outer.end"), 0);
    frames(1);
    EXPECT_EQ(journalCount("P.Inner.end"), 1);
    EXPECT_EQ(journalCount("P.Outer.end"), 1);
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(RoutineTest, StartingARoutineByNameGivesItsIdAndAnUnknownNameIsLogged) {
    Probe* p = probe("P");
    RoutineId id = p->startRoutine("Blink");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(p->isRoutineRunning(id));
    p->stopRoutine(id);
    EXPECT_FALSE(p->isRoutineRunning(id));

    EXPECT_EQ(p->startRoutine("Nope"), 0u);
    EXPECT_TRUE(logged("error: no routine Nope on TestProbe"));
    EXPECT_EQ(p->startRoutine("Tick"), 0u);  // an operation, but not a routine
    EXPECT_EQ(p->ticks, 0);
}

Routine countSeconds(int* count) {
    for (;;) {
        co_await wait(1.0f);
        ++*count;
    }
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatNameStopAllLeavesDelayedCalls) {
    Probe* p = probe("P");
    int a = 0, b = 0;
    p->startRoutine(countSeconds(&a), "a");
    p->startRoutine(countSeconds(&b), "b");
    p->invokeRepeating("Tick", 1.0f, 1.0f);
    frames(60);
    p->stopRoutine("a");
    frames(60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    p->stopAllRoutines();
    frames(60);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(p->ticks, 3);
    p->cancelInvoke("Tick");
    EXPECT_FALSE(p->isInvoking("Tick"));
    frames(60);
    EXPECT_EQ(p->ticks, 3);
}

Routine stopsItself(Probe* p, int* after) {
    co_await wait(0.1f);
    p->stopRoutine("self");
    co_await nextFrame();
    ++*after;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    Probe* p = probe("P");
    int after = 0;
    p->startRoutine(stopsItself(p, &after), "self");
    frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world().routineCount(), 0u);
}

Routine touchesOwner(Probe* p) {
    for (;;) {
        co_await nextFrame();
        ++p->value;  // would read freed memory if the routine outlived its owner
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerDelayedCallsToo) {
    Probe* p = probe("P");
    p->startRoutine(touchesOwner(p));
    p->invokeRepeating("Tick", 0.0f, 0.1f);
    frames(3);
    destroy(p->gameObject());
    frames(30);
    EXPECT_EQ(world().routineCount(), 0u);
}

struct RepeatCase {
    float delay, rate;
    int frames;
    int calls;
};

TEST_F(RoutineTest, DelayedAndRepeatingCallsKeepTheirScheduleInGameTime) {
    const RepeatCase cases[] = {
        {0.5f, 0.0f, 29, 0},  // a delayed call: not before its delay ...
        {0.5f, 0.0f, 30, 1},  // ... then once
        {0.5f, 0.0f, 600, 1},
        {2.0f, 1.0f, 120, 1},  // first after the delay, then every rate
        {2.0f, 1.0f, 300, 4},
        {0.0f, 0.04f, 60, 26},   // a rate that is no multiple of the frame: 25 a second, no drift
        {0.0f, 0.005f, 60, 60},  // faster than the frames: at most once a frame
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " rate " + std::to_string(c.rate) + " frames " +
                     std::to_string(c.frames));
        world().reset();
        Probe* p = probe("P");
        if (c.rate > 0)
            p->invokeRepeating("Tick", c.delay, c.rate);
        else
            p->invoke("Tick", c.delay);
        frames(c.frames);
        EXPECT_EQ(p->ticks, c.calls);
        EXPECT_EQ(p->isInvoking("Tick"), c.rate > 0 || c.calls == 0);
    }
}

TEST_F(RoutineTest, ADelayedCallOfAnUnknownOperationIsLoggedAndEnds) {
    Probe* p = probe("P");
    p->invoke("Nope", 0.1f);
    frames(10);
    EXPECT_TRUE(logged("error: no operation Nope on TestProbe of P"));
    EXPECT_FALSE(p->isInvoking("Nope"));
}

TEST_F(RoutineTest, ADelayedCallWaitsInGameTime) {
    Probe* p = probe("P");
    Time::setTimeScale(0.0f);
    p->invoke("Tick", 0.1f);
    frames(120);
    EXPECT_EQ(p->ticks, 0);
    Time::setTimeScale(1.0f);
    frames(6);
    EXPECT_EQ(p->ticks, 1);
}

}  // namespace
}  // namespace o17::test
