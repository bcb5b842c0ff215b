// SPDX-License-Identifier: MIT
// The briefing shown at start, on a hand-built briefing with a short list of texts: its text, and the
// hold it puts on the level until START.
#include "flow/game_manager.h"
#include "flow/mission_ui.h"
#include "platform/ui.h"
#include "tests/flow/game_scene_fixture.h"

namespace o17 {
namespace {

class Briefing : public test::GameSceneTest {
protected:
    /// A briefing with texts for levels 1 to 3 only, its text label still showing `placeholder`.
    MissionUI* buildBriefing() {
        auto* ui = make<MissionUI>("Briefing");
        GameObject* panel = createObject("panelMission");
        panel->setActive(false);
        auto* text = panel->addComponent<Text>();
        text->text = "placeholder";
        ui->panelMission = panel;
        ui->txtMission = text;
        ui->missions = {"one", "two", "three"};
        return ui;
    }
};

TEST_F(Briefing, ShowsTheTextOfTheLevelThatIsPlayed) {
    struct Case {
        int storedLevel;
        const char* shown;
    };
    // A stored level outside 1..17 is played as level 1, so its briefing is level 1's.
    const Case cases[] = {{1, "one"}, {3, "three"}, {0, "one"}, {-4, "one"}, {42, "one"}};
    for (const Case& c : cases) {
        World::get().reset();
        Store::setInt("level", c.storedLevel);
        MissionUI* ui = buildBriefing();
        frames(1);
        EXPECT_TRUE(ui->panelMission.get()->activeSelf()) << c.storedLevel;
        EXPECT_EQ(ui->txtMission.get()->text, c.shown) << c.storedLevel;
    }
}

TEST_F(Briefing, ALevelWithoutATextIsReportedAndThePanelStillOpens) {
    Store::setInt("level", 12);
    MissionUI* ui = buildBriefing();
    frames(1);
    EXPECT_TRUE(ui->panelMission.get()->activeSelf());
    EXPECT_EQ(ui->txtMission.get()->text, "placeholder");
    EXPECT_EQ(logCount("error: MissionUI on Briefing: no briefing text for level 12 (3 in missions)"), 1);
}

// The game manager's start sets the time scale to 1; the briefing's hold wins whichever starts first,
// and only START lets the level run.
TEST_F(Briefing, HoldsTheLevelUntilStartWhateverOrderTheStartsRunIn) {
    for (bool managerFirst : {true, false}) {
        World::get().reset();
        if (managerFirst) make<GameManager>("GameManager");
        MissionUI* ui = buildBriefing();
        if (!managerFirst) make<GameManager>("GameManager");
        frames(1);
        float heldAt = Time::time();
        frames(30);
        EXPECT_EQ(Time::timeScale(), 0.0f) << managerFirst;
        EXPECT_EQ(Time::time(), heldAt) << managerFirst;
        ui->btnCloseBriefing();
        frames(30);
        EXPECT_EQ(Time::timeScale(), 1.0f) << managerFirst;
        EXPECT_GT(Time::time(), heldAt) << managerFirst;
        // Opened later it pauses, and closing resumes.
        ui->btnOpenBriefing();
        frames(2);
        EXPECT_EQ(Time::timeScale(), 0.0f) << managerFirst;
        ui->btnCloseBriefing();
        frames(2);
        EXPECT_EQ(Time::timeScale(), 1.0f) << managerFirst;
    }
}

}  // namespace
}  // namespace o17
