// SPDX-License-Identifier: MIT
// The screens' overlap check and the modal panels: crossing labels are found, a control's own
// caption and what lies behind a panel drawn over it are not; a modal panel hides what is marked
// to hide under it, and Cancel presses the frontmost marked button only.
#include "engine/ui_layout/screen_overlaps.h"
#include "tests/window/window_test_support.h"

namespace o17::test {
namespace {

class ScreenOverlapsTest : public WindowUiTest {
protected:
    static GameObject* label(const std::string& name, GameObject* parent, Vec2 position, Vec2 size = {200, 40}) {
        GameObject* go = ui(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        go->addComponent<Text>()->text = name;
        return go;
    }
    static GameObject* panel(const std::string& name, GameObject* parent, Vec2 size) {
        GameObject* go = ui(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        go->addComponent<Image>()->sprite = "settings";
        return go;
    }
};

TEST_F(ScreenOverlapsTest, CrossingLabelsAreFoundAndSideBySideOnesAreNot) {
    GameObject* c = canvas();
    label("Title", c, {0, 300});
    label("Clock", c, {100, 300});   // 100 px of its 200 over the title
    label("Score", c, {300, 300});   // just touches the clock's right edge
    layout();
    EXPECT_EQ(screenOverlaps(), std::vector<std::string>{"/Canvas/Clock over /Canvas/Title"});
}

TEST_F(ScreenOverlapsTest, TheClearTestAnswersForTheLayoutsLabelsAndControls) {
    GameObject* c = canvas();
    label("Title", c, {0, 300});  // x 540..740, y 40..80 from the top of 1280x720
    layout();
    struct Case {
        GuiRect rect;
        bool clear;
    };
    const Case cases[] = {
        {{600, 50, 20, 20}, false},   // on the title
        {{740, 50, 20, 20}, true},    // touching its right edge
        {{600, 80, 20, 20}, true},    // touching its bottom edge
        {{10, 600, 40, 40}, true},    // far from it
    };
    for (const Case& k : cases) EXPECT_EQ(clearOfLayout(k.rect), k.clear) << k.rect.x << "," << k.rect.y;
}

TEST_F(ScreenOverlapsTest, AButtonsCaptionAndWhatLiesBehindAPanelDrawnOverItAreNoOverlap) {
    GameObject* c = canvas();
    PointerProbe* probe = createObject("Probe")->addComponent<PointerProbe>();
    GameObject* play = button("Play", c, {0, 0}, probe);
    label("Caption", play, {0, 0});
    GameObject* settings = panel("Settings", c, {600, 400});
    button("Back", settings, {0, 0}, probe);
    layout();
    EXPECT_EQ(screenOverlaps(), std::vector<std::string>{});

    // A see-through frame does not hide what lies behind it.
    settings->getComponent<Image>()->sprite = "none";
    layout();
    EXPECT_EQ(screenOverlaps(), std::vector<std::string>{"/Canvas/Settings/Back over /Canvas/Play"});
}

TEST_F(ScreenOverlapsTest, AModalPanelHidesTheGameScreenAndCancelPressesItsOwnButton) {
    GameObject* c = canvas();
    PointerProbe* pauses = createObject("Pauses")->addComponent<PointerProbe>();
    PointerProbe* resumes = createObject("Resumes")->addComponent<PointerProbe>();
    GameObject* game = ui("Game", c, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    game->addComponent<HiddenUnderModal>();
    button("Pause", game, {500, 300}, pauses)->addComponent<CancelKey>();
    GameObject* pause = panel("PausePanel", c, {600, 400});
    pause->addComponent<ModalPanel>();
    GameObject* resume = button("Resume", pause, {0, 0}, resumes);
    pause->setActive(false);
    layout();
    EXPECT_FALSE(UiLayout::get().modalUp());
    EXPECT_TRUE(UiLayout::get().pressCancelKey());
    EXPECT_EQ(pauses->clicks, 1);

    pause->setActive(true);
    layout();
    EXPECT_TRUE(UiLayout::get().modalUp());
    EXPECT_EQ(UiLayout::get().find(game), nullptr);
    EXPECT_EQ(UiLayout::get().hitTest({1140, 660}), nullptr);  // where the pause button stood
    // Without a marked button of its own, the modal panel takes Cancel and nothing happens.
    EXPECT_FALSE(UiLayout::get().pressCancelKey());
    EXPECT_EQ(pauses->clicks, 1);
    resume->addComponent<CancelKey>();
    EXPECT_TRUE(UiLayout::get().pressCancelKey());
    EXPECT_EQ(resumes->clicks, 1);
}

}  // namespace
}  // namespace o17::test
