// SPDX-License-Identifier: MIT
// Ends a level: the first of LevelComplete and GameOver wins, its panel comes up after its routine,
// game time stops and a won level opens the next one. Also owns the pause, settings and score UI.
#pragma once

#include "flow/settings_panels.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>

namespace o17 {

class LevelManager;

class GameManager : public Behaviour {
public:
    ObjectRef pnLevelComplete;
    ObjectRef pnGamePlay;
    ObjectRef pnGameOver;
    ObjectRef pnPause;
    ObjectRef nextButton;
    ObjectRef pnPleaseWait;  ///< carried for the scene; the manager never switches it
    Handle<LevelManager> levelManager;
    bool isCompleted = false;
    bool isOver = false;
    /// The game manager of the current game scene.
    static Handle<GameManager> instance;
    ObjectRef levelComp;  ///< level-complete content for every level but the last
    ObjectRef GameComp;   ///< level-complete content after the last level
    ObjectRef settingPanel;
    ObjectRef customizationPanel;
    ObjectRef music;
    Handle<Text> scores;
    int myscore = 0;

    // Outcomes, called by whatever decides the level.
    void LevelComplete();
    void GameOver();
    /// `GameOver` for `reason`; the reason of the outcome that ends the level is kept.
    void loseLevel(const std::string& reason);
    /// Why the level was lost, as its loss gave it; empty while it is not lost or lost without one.
    const std::string& failureReason() const { return failureReason_; }

    /// Makes the level session end the levels through the game manager of the current game scene.
    static void installLevelSession();

    // Buttons of the game scene's panels.
    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_pause();
    void btn_resume();
    void btn_moreFun();
    void SettingOn();
    void SetingBack();
    void SoundOn();
    void SoundOff();
    void CustomizationOn();
    void CustomizationSave();

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<GameManager>& t);

private:
    Routine waitlevelComplete();
    Routine waitGameOver();
    Routine lateMenuGo();

    /// Number of levels of the game: the length of the level set-up's list.
    int levelCount() const;
    void raiseUnlockedLevel();
    void showLastLevelContent();
    void showScore();
    settings_panels::Panels settingsPanels() const;

    std::string failureReason_;
};

}  // namespace o17
