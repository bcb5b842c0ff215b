// SPDX-License-Identifier: MIT
// Animation controllers: the built-in soldier's states, triggers, exit times, normalized time,
// and the errors a broken controller file reports.
#include "engine/anim/clip_library.h"
#include "engine/anim/controller_def.h"
#include "engine/anim/controller_runtime.h"
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace o17::anim {
namespace {

// Runs animation controllers by hand, without a world or a model, and parses good and broken
// definitions. A definition holds states, parameters and transitions, while a runtime points to
// one and keeps its own current state, parameter values and clip player. Tests set parameters,
// call update and then read the state, because a parameter takes effect at the next update. The
// helpers here put the reported error into the failure message. The file tests point the shared
// scenes folder at a temporary one and put it back afterwards.
const ControllerDef& builtin(const std::string& name) {
    std::string error;
    const ControllerDef* def = findController(name, error);
    EXPECT_NE(def, nullptr) << error;
    return *def;
}

void setInt(ControllerRuntime& rt, const std::string& name, int v) {
    std::string error;
    // Values of all parameter types travel as float, so the integer is converted here. A failed
    // ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(rt.set(name, ParamType::Int, static_cast<float>(v), error)) << error;
}

void raise(ControllerRuntime& rt, const std::string& trigger) {
    std::string error;
    ASSERT_TRUE(rt.set(trigger, ParamType::Trigger, 1, error)) << error;
}

TEST(Animator, SoldierFollowsAnimStateThroughItsStates) {
    ControllerRuntime rt(&builtin("soldier"));
    EXPECT_EQ(rt.currentState(), "Idle");
    // The steps go from state to state without returning to Idle in between, so each number must
    // work from the state before it; the last one leads back to Idle.
    const std::vector<std::pair<int, std::string>> steps = {{1, "Walk"}, {2, "Run"}, {3, "Attack"}, {0, "Idle"}};
    for (const auto& [value, state] : steps) {
        setInt(rt, "AnimState", value);
        rt.update(0.02f);
        EXPECT_EQ(rt.currentState(), state) << "AnimState " << value;
        // The clip is looked up through the definition because its name can differ from the
        // state's.
        EXPECT_TRUE(rt.player().isPlaying(builtin("soldier").states[builtin("soldier").stateIndex(state)].clip));
    }
}

TEST(Animator, GunmanBoolsReachTheSameStates) {
    ControllerRuntime rt(&builtin("soldier"));
    std::string error;
    ASSERT_TRUE(rt.set("walk", ParamType::Bool, 1, error));
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Walk");
    rt.set("walk", ParamType::Bool, 0, error);
    rt.set("isattacking", ParamType::Bool, 1, error);
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Attack");
    // AnimState has been 0 throughout, the value that elsewhere sends the soldier back to Idle.
    // While isattacking is set, it must not pull him out of Attack.
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Attack") << "no transition fights the one that brought it here";
}

TEST(Animator, NormalizedTimeIsTimeInStateOverTheClipLength) {
    ControllerRuntime rt(&builtin("soldier"));
    setInt(rt, "AnimState", 2);
    const float run = findClip("Run")->length;
    // The transition is taken before the time is added, so the whole quarter counts for Run.
    rt.update(run * 0.25f);  // enters Run, then plays a quarter
    EXPECT_NEAR(rt.normalizedTime(), 0.25f, 1e-4f);
    rt.update(run);
    EXPECT_NEAR(rt.normalizedTime(), 1.25f, 1e-4f) << "keeps counting past one pass";
    setInt(rt, "AnimState", 1);
    // An update of zero takes the transition without playing any time, which lets the new state be
    // seen at exactly 0.
    rt.update(0.0f);
    EXPECT_FLOAT_EQ(rt.normalizedTime(), 0.0f) << "a new state starts at 0";
}

TEST(Animator, TriggerIsSpentByTheTransitionItFires) {
    const ControllerDef& def = builtin("soldier");
    ControllerRuntime rt(&def);
    raise(rt, "Attack");
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Attack");
    float attack = 1;
    std::string error;
    // The trigger is read back as 0 after one update: taking the transition lowered it, and
    // nothing in the test did.
    ASSERT_TRUE(rt.get("Attack", ParamType::Trigger, attack, error));
    EXPECT_EQ(attack, 0.0f);
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Idle") << "AnimState is still 0, so the soldier goes back to idle";
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Idle") << "the spent trigger does not fire again";
}

TEST(Animator, TriggerRestartsTheStateItLeadsTo) {
    ControllerRuntime rt(&builtin("soldier"));
    setInt(rt, "AnimState", 3);
    rt.update(0.3f);
    raise(rt, "Attack");
    // The attack was 0.3 s in. The trigger leads to the state already current and starts it again,
    // so its time is 0.01 s and not 0.31 s.
    rt.update(0.01f);
    EXPECT_EQ(rt.currentState(), "Attack");
    EXPECT_NEAR(rt.normalizedTime(), 0.01f / findClip("attack")->length, 1e-4f);
}

TEST(Animator, DeathIsFinal) {
    ControllerRuntime rt(&builtin("soldier"));
    raise(rt, "Dead");
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Death");
    // A number and a trigger that both move a living soldier are set together, and neither leads
    // out of Death.
    setInt(rt, "AnimState", 1);
    raise(rt, "Attack");
    rt.update(0.02f);
    EXPECT_EQ(rt.currentState(), "Death");
}

TEST(Animator, ZombieAndCameraControllersAreBuiltIn) {
    ControllerRuntime zombie(&builtin("zombie"));
    setInt(zombie, "AnimState", 1);
    zombie.update(0.02f);
    EXPECT_TRUE(zombie.player().isPlaying("zombie walk"));
    ControllerRuntime camera(&builtin("camera"));
    camera.update(0.5f);
    // Half a second gives 0.5, so the camera's clip lasts one second. After 1.1 s in all, the
    // check asks only for the end to be reached, so it holds whether the time stops at 1 or counts
    // on.
    EXPECT_NEAR(camera.normalizedTime(), 0.5f, 1e-4f);
    camera.update(0.6f);
    EXPECT_GT(camera.normalizedTime(), 0.99f);
}

TEST(Animator, ExitTimeHoldsATransitionUntilTheStateHasPlayedThatFar) {
    std::string error;
    auto def = parseController("t", R"(
parameters: {go: bool}
states:
  - {name: Hit, clip: knock down}
  - {name: Rest, clip: Idle}
transitions:
  - {from: Hit, to: Rest, exit: 0.5, when: [go]}
)",
                               "t.yaml", error);
    ASSERT_NE(def, nullptr) << error;
    // The runtime gets a plain pointer, so the parsed definition must live as long as the runtime
    // does.
    ControllerRuntime rt(def.get());
    // The condition is true from the start, which leaves the exit time as the one thing holding
    // the transition back.
    rt.set("go", ParamType::Bool, 1, error);
    const float L = findClip("knock down")->length;
    rt.update(L * 0.4f);
    // Transitions are looked at before an update adds its time, so a further update of zero is
    // needed to judge the time just played. At 0.4 of the clip the state stays; at 0.4 + 0.2 = 0.6
    // it is past 0.5 and leaves.
    rt.update(0);
    EXPECT_EQ(rt.currentState(), "Hit");
    rt.update(L * 0.2f);
    rt.update(0);
    EXPECT_EQ(rt.currentState(), "Rest");
}

TEST(Animator, ParametersOfAnotherTypeOrUnknownAreRefused) {
    ControllerRuntime rt(&builtin("soldier"));
    std::string error;
    // The name exists but has another type, and the message says so instead of calling it unknown.
    // Reading checks the type as well, as the get below shows.
    EXPECT_FALSE(rt.set("AnimState", ParamType::Bool, 1, error));
    EXPECT_EQ(error, "parameter \"AnimState\" is int, not bool");
    EXPECT_FALSE(rt.set("Speed", ParamType::Float, 1, error));
    EXPECT_EQ(error, "no parameter \"Speed\"");
    float v = 0;
    EXPECT_FALSE(rt.get("walk", ParamType::Int, v, error));
    EXPECT_TRUE(rt.set("Dead", ParamType::Bool, 1, error)) << "a trigger may be set like a bool";
}

TEST(ControllerFile, BrokenDefinitionsNameTheLineAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines count from 1 and list entries from 0. In the first text the transition stands on the
    // fourth line and is the first in its list, hence f.yaml:4 and transitions[0]; a parameters
    // line on top moves it to 5.
    const std::vector<Case> cases = {
        {"states:\n  - {name: A, clip: Idle}\ntransitions:\n  - {from: A, to: B}\n",
         "f.yaml:4: transitions[0].to: no state \"B\""},
        {"states:\n  - {name: A, clip: Idle}\ntransitions:\n  - {from: Any, to: A, when: [fast]}\n",
         "f.yaml:4: transitions[0].when[0]: no parameter \"fast\""},
        {"parameters: {n: int}\nstates:\n  - {name: A, clip: Idle}\ntransitions:\n  - {from: A, to: A, when: [n]}\n",
         "f.yaml:5: transitions[0].when[0]: \"n\" is int: compare it with a number"},
        {"parameters: {n: int}\nstates:\n  - {name: A, clip: Idle}\ntransitions:\n  - {from: A, to: A, when: [\"n == "
         "x\"]}\n",
         "f.yaml:5: transitions[0].when[0]: expected a number after == in \"n == x\""},
        {"states:\n  - {name: A, clip: Moonwalk}\n", "f.yaml:2: states[0].clip: no clip \"Moonwalk\""},
        {"parameters: {n: number}\nstates:\n  - {name: A}\n",
         "f.yaml:1: parameters.n: unknown type \"number\" (bool, int, float or trigger)"},
        {"states: []\n", "f.yaml:1: states: expected a list of at least one state"},
        {"states:\n  - {name: A, clip: Idle}\n  - {name: A, clip: Run}\n",
         "f.yaml:3: states[1].name: state \"A\" is defined twice"},
        {"states:\n  - {name: A, speed: fast}\n", "f.yaml:2: states[0].speed: expected a number, got \"fast\""},
        {"states: [\n", "f.yaml:2: "},
        // Fields that are missing or where a map was expected.
        {"\nstates:\n  - {nam:I edle, clip: camera idle}\n", "f.yaml:3: states[0].name: missing"},
        {"states:\n  - {name: A, clip: Idle}\ntransitions:\n  - {to: A}\n", "f.yaml:4: transitions[0].from: missing"},
        {"states:\n  - {name: A, clip: Idle}\ntransitions:\n  - A\n",
         "f.yaml:4: transitions[0]: expected {from, to, when}"},
        {"parameters: {n: {default: 1}}\nstates:\n  - {name: A}\n", "f.yaml:1: parameters.n.type: missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseController("f", c.text, "f.yaml", error), nullptr) << c.text;
        // rfind from position 0 matches the start of the message only. The list that is never
        // closed relies on this: just the file and line are fixed there, and the rest may be any
        // wording.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nfor: " << c.text;
    }
}

TEST(ControllerFile, UnknownControllerIsReportedAndNamesCannotLeaveTheFolder) {
    std::string error;
    EXPECT_EQ(findController("no-such-controller", error), nullptr);
    EXPECT_NE(error.find("no animator controller \"no-such-controller\""), std::string::npos) << error;
    // Steps to a parent, a plain subfolder, a backslash and an empty name are all turned down for
    // the name itself, with a message of their own rather than the one for a missing controller.
    for (const char* name : {"../build", "sub/soldier", "..\\soldier", ""}) {
        EXPECT_EQ(findController(name, error), nullptr) << name;
        EXPECT_EQ(error.rfind("bad animator controller name", 0), 0u) << error;
    }
}

TEST(ControllerFile, AFileInTheAnimatorsFolderIsLoadedByName) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("o17_animators_test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "animators");
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before anything reads it.
    std::ofstream(dir / "animators" / "sentry.yaml") << "states:\n  - {name: Watch, clip: Idle}\n";
    std::ofstream(dir / "animators" / "broken.yaml") << "states:\n  - {name: Watch, clip: Nope}\n";
    std::string saved = scenesDir();
    setScenesDir(dir.string());
    std::string error;
    const ControllerDef* def = findController("sentry", error);
    const ControllerDef* broken = findController("broken", error);
    // The folder setting is shared, so it is restored before the first ASSERT, which could leave
    // the test early. The definition is read after its file is deleted, so it must not depend on
    // the file any more.
    setScenesDir(saved);
    fs::remove_all(dir);
    ASSERT_NE(def, nullptr) << error;
    EXPECT_EQ(def->states.at(0).name, "Watch");
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(error.find("broken.yaml:2: states[0].clip: no clip \"Nope\""), std::string::npos) << error;
}


// Animator files are read as scene files are: a link to a device, a fifo, a file too large or a
// link out of the scenes folder is refused at once with the file's name, never read or waited on.
TEST(ControllerFile, FilesThatAreNotAnimatorsAreRefusedWithoutReadingOrWaiting) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("o17_animators_hostile-" + std::to_string(::getpid()));
    fs::create_directories(dir / "animators");
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "out.yaml") << "states:\n  - {name: Watch, clip: Idle}\n";
    // This device never comes to an end, so reading it whole would not finish.
    fs::create_symlink("/dev/zero", dir / "animators" / "zeros.yaml");
    // Opening a fifo for reading normally waits for a writer, and none comes here: a loader that
    // opened it that way would hang.
    ASSERT_EQ(mkfifo((dir / "animators" / "pipe.yaml").c_str(), 0600), 0);
    // The link is resolved from the animators folder, so two steps up lead out of the test folder
    // to the file written next to it. That file is a valid definition, which leaves its place as
    // the only reason to refuse it.
    fs::create_symlink("../../" + dir.filename().string() + "-outside.yaml", dir / "animators" / "away.yaml");
    std::ofstream(dir.string() + "-outside.yaml") << "states:\n  - {name: Watch, clip: Idle}\n";
    // This is 1048577 bytes, one more than 1 MiB. All of it is a YAML comment, so the size is what
    // gets it refused.
    std::ofstream(dir / "animators" / "huge.yaml") << std::string((1 << 20) + 1, '#');
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"zeros", "zeros.yaml: leads outside the scenes folder"},
        {"pipe", "pipe.yaml: not a regular file"},
        {"away", "away.yaml: leads outside the scenes folder"},
        {"huge", "huge.yaml: larger than 1 MiB"},
    };
    std::string saved = scenesDir();
    setScenesDir(dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(findController(c.name, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    setScenesDir(saved);
    fs::remove_all(dir);
    // This file lies beside the folder, and removing the folder deletes the link but not what it
    // points to.
    fs::remove(dir.string() + "-outside.yaml");
}

}  // namespace
}  // namespace o17::anim
