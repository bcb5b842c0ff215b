// SPDX-License-Identifier: MIT
// The level-1 tutorial chain and the two timed texts on hand-built scenes.
#include "common/preferences.h"
#include "flow/game_manager.h"
#include "missions/mission_ai.h"
#include "missions/timed_image_hide.h"
#include "missions/timed_text_hide.h"
#include "missions/tutorial.h"
#include "tests/flow/game_scene_fixture.h"

#include <string>

namespace o17 {
namespace {

/// The step operations in their order, called by name as the scene's events call them.
const char* const kSteps[Tutorial::kSteps] = {
    "CharacterMove", "CharacterRotate", "PickUpCar", "GunAimSet", "ShootFire",
    "PlayerHealth",  "MissionHelp",     "MissionKey", "Radar",
};

// The scene holds a game manager, a mission director and a tutorial with one message object per
// step. Tests drive the chain by calling steps by name and read its progress from the step count
// and from which messages are active.
class TutorialChain : public test::GameSceneTest {
protected:
    void build(int level) {
        // The level is stored before any component is made, because the chain advances on level 1
        // and stands still on level 2.
        Preferences::Instance()->setLevel(level);
        manager = make<GameManager>("GameManager");
        make<MissionAI>("Director");
        GameObject* go = createObject("Tutorial");
        // The tutorial's object stays inactive until its message list is filled, so the component
        // finds the messages when it is enabled and can show the first.
        go->setActive(false);
        tutorial = go->addComponent<Tutorial>();
        for (int i = 0; i < Tutorial::kSteps; ++i) {
            GameObject* message = createObject("Message" + std::to_string(i));
            message->setActive(false);
            tutorial->tutorials.push_back(message);
        }
        go->setActive(true);
        frames(1);
    }
    /// Which messages are shown now, as a string of 0s and 1s.
    std::string shown() const {
        std::string s;
        // One character per message in list order, so position i belongs to step i: "010000000"
        // means only the second message is up.
        for (const ObjectRef& m : tutorial->tutorials) s += m->activeSelf() ? '1' : '0';
        return s;
    }
    // A true result says only that the name was accepted; calls out of turn return true as well,
    // so tests check the count to see whether the chain moved. A failed assertion here leaves this
    // helper, not the calling test.
    void call(int step) { ASSERT_TRUE(tutorial->call(kSteps[step])) << kSteps[step]; }
    GameManager* manager = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialChain, StepsInOrderLeadToTheMissionsEnd) {
    build(1);
    EXPECT_EQ(shown(), "100000000");
    for (int step = 0; step < Tutorial::kSteps; ++step) {
        // Every other step, now, does nothing.
        for (int other = 0; other < Tutorial::kSteps; ++other)
            if (other != step) call(other);
        EXPECT_EQ(tutorial->count, step) << step;
        call(step);
        EXPECT_EQ(tutorial->count, step + 1);
        EXPECT_EQ(shown(), "000000000") << "a pause between the messages";
        // 0.9 s and then 0.15 s more bracket the pause of about one second: nothing has completed
        // at 0.9, and at 1.05 the next message is up.
        gameSeconds(0.9f);
        EXPECT_EQ(manager->isCompleted, false);
        gameSeconds(0.15f);
        // The last step has no message after it; the end of its pause completes the mission
        // instead.
        if (step + 1 < Tutorial::kSteps) {
            EXPECT_EQ(shown()[step + 1], '1') << step;
        }
    }
    EXPECT_EQ(tutorial->count, 9);
    EXPECT_TRUE(manager->isCompleted);
    call(8);
    EXPECT_EQ(tutorial->count, 9);
}

TEST_F(TutorialChain, OnOtherLevelsTheFirstMessageShowsAndNothingAdvances) {
    build(2);
    EXPECT_EQ(shown(), "100000000");
    call(0);
    call(0);
    EXPECT_EQ(logCount("First Click2"), 2);  // logged on every call, advancing or not
    for (int step = 0; step < Tutorial::kSteps; ++step) call(step);
    // Two seconds is well past the pause between messages, so an advance that was merely delayed
    // would show up here.
    gameSeconds(2.0f);
    EXPECT_EQ(tutorial->count, 0);
    EXPECT_EQ(shown(), "100000000");
    EXPECT_FALSE(manager->isCompleted);
}

TEST_F(TutorialChain, APausedGameHoldsTheNextMessageBack) {
    build(1);
    call(0);
    EXPECT_EQ(logCount("First Click1"), 1);
    Time::setTimeScale(0.0f);
    // Frames go by but game time stands still, so the pause before the second message must not run
    // out.
    frames(120);
    EXPECT_EQ(shown(), "000000000");
    Time::setTimeScale(1.0f);
    gameSeconds(1.05f);
    EXPECT_EQ(shown(), "010000000");
}

TEST_F(TutorialChain, ShortMessageListsSkipTheMissingMessages) {
    build(1);
    // Only messages 0 and 1 remain, so from the second step on there is nothing to show next, yet
    // the count and the completion must still come.
    tutorial->tutorials.resize(2);
    for (int step = 0; step < Tutorial::kSteps; ++step) {
        call(step);
        gameSeconds(1.05f);
    }
    EXPECT_EQ(tutorial->count, 9);
    EXPECT_TRUE(manager->isCompleted);
}

class TimedTexts : public test::GameSceneTest {};

TEST_F(TimedTexts, ATextGoesAwayEightTenthsOfASecondAfterItsStart) {
    GameObject* text = createObject("Hint");
    text->setActive(false);
    text->addComponent<textoffscript>()->txt = text;
    text->setActive(true);
    // 0.75 s and then 0.85 s in total lie on either side of the 0.8 s limit.
    gameSeconds(0.75f);
    EXPECT_TRUE(text->activeSelf());
    gameSeconds(0.1f);
    EXPECT_FALSE(text->activeSelf());
    text->setActive(true);  // shown again by something else: it stays, the hiding happened once
    gameSeconds(2.0f);
    EXPECT_TRUE(text->activeSelf());
}

TEST_F(TimedTexts, AnImageAndItsPanelHideAfterTheirTimeEachTimeTheyAreShown) {
    GameObject* panel = createObject("Panel");
    GameObject* image = createObject("Image");
    image->transform().setParent(&panel->transform(), false);
    // With the panel off, the image below it is inactive too, so the timer's fields are set before
    // it first runs.
    panel->setActive(false);
    auto* timed = image->addComponent<textscript>();
    timed->txtimage = image;
    timed->parent = panel;
    timed->timew8 = 2.0f;
    panel->setActive(true);
    gameSeconds(1.9f);
    EXPECT_TRUE(panel->activeSelf());
    gameSeconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(image->activeSelf());
    // Hiding cleared the image's own active flag as well as the panel's, so both must be set
    // again; the timer then starts afresh and needs its full two seconds.
    image->setActive(true);
    panel->setActive(true);
    gameSeconds(1.9f);
    EXPECT_TRUE(panel->activeSelf());
    gameSeconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace o17
