// SPDX-License-Identifier: MIT
// The game manager: the level's outcomes, their panels and the game scene's buttons.
#include "flow/game_manager.h"

#include "ads/admanager.h"
#include "common/level_session.h"
#include "common/preferences.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "flow/level_manager.h"
#include "flow/settings_panels.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

#include <string>

namespace o17 {

// Turns the outcome of a level into panels, stored progress and stopped game time, and serves the
// buttons that lead on from there. Outcomes reach the live manager through two free functions
// given to the level session, which look up `instance` at each call. Two flags decide between the
// outcomes: each outcome sets its own flag and starts its routine only while the other flag is
// clear, so the first one reported wins. The current level lives in Preferences, which is how the
// game scene and the level selection screen agree on it.
Handle<GameManager> GameManager::instance;

namespace {

constexpr float kCompleteDelay = 0.5f;
constexpr float kMenuDelay = 0.5f;
constexpr int kFirstSniperTrackLevel = 10;
constexpr int kLastSniperTrackLevel = 16;

// The manager is looked up at each call, because every game scene puts its own into `instance`;
// with none alive the outcome is dropped.
void completeCurrentLevel() {
    if (GameManager* manager = GameManager::instance.get()) manager->LevelComplete();
}

void loseCurrentLevel(const std::string& reason) {
    if (GameManager* manager = GameManager::instance.get()) manager->loseLevel(reason);
}

}  // namespace

void GameManager::installLevelSession() { level_session::setOutcome(&completeCurrentLevel, &loseCurrentLevel); }

void GameManager::onStart() {
    showScore();
    instance = this;
    // Pausing and both outcomes leave the time scale at 0, and a win also pauses the audio. A
    // replayed level would start frozen and silent without these two lines.
    Time::setTimeScale(1.0f);
    Audio::setPaused(false);
    // A level set-up wired in the scene is kept; the search only fills an empty handle.
    if (!levelManager) levelManager = findObjectOfType<LevelManager>();
}

void GameManager::onUpdate() { showScore(); }

void GameManager::showScore() {
    myscore = Store::getInt(keys::kScore, 0);
    showText(scores, std::to_string(myscore));
}

int GameManager::levelCount() const {
    // Without a level set-up (or with an empty list) the game still has its 17 levels.
    LevelManager* levels = levelManager.get();
    // Returning 0 here instead would make every level count as the last one.
    if (!levels || levels->Levels.empty()) return LevelManager::kLevelCount;
    return static_cast<int>(levels->Levels.size());
}

void GameManager::LevelComplete() {
    // CountdownTimer reports its outcome in each update while its count is negative, so repeats
    // have to end here.
    if (isCompleted) return;
    isCompleted = true;
    Debug::log("Level Complete Fun");
    if (!isOver) startRoutine(waitlevelComplete(), "waitlevelComplete");
}

void GameManager::loseLevel(const std::string& reason) {
    // Has to come before GameOver sets `isOver`. The first loss keeps its reason, and
    // FailureReasonLine reads it when the panel comes up.
    if (!isOver) failureReason_ = reason;
    GameOver();
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    Debug::log("Game Over Fun");
    // The music stops even when a win came first; only the panel depends on `isCompleted`.
    switchObject(music, false);
    if (!isCompleted) startRoutine(waitGameOver(), "waitGameOver");
}

Routine GameManager::waitlevelComplete() {
    Debug::log("Level Complete");
    // The wait counts game time, so it has to come before the time scale drops to 0.
    co_await wait(kCompleteDelay);
    raiseUnlockedLevel();
    switchObject(pnGamePlay, false);
    switchObject(pnLevelComplete, true);
    Time::setTimeScale(0.0f);
    switchObject(music, false);
    // Preferences still holds the level just won, because only btn_Next moves it on. With 17
    // levels, winning 17 hides the next button and winning 16 does not.
    if (Preferences::Instance()->Level() >= levelCount()) showLastLevelContent();
    ad_requests::rewardedVideo();
    Audio::setPaused(true);
}

void GameManager::raiseUnlockedLevel() {
    auto prefs = Preferences::Instance();
    // Only a win on the newest open level opens another: level 5 with 5 unlocked gives 6, a replay
    // of level 3 changes nothing, and 17 of 17 stays 17.
    if (prefs->Level() == prefs->LevelUnlock() && prefs->LevelUnlock() < levelCount())
        prefs->setLevelUnlock(prefs->LevelUnlock() + 1);
}

void GameManager::showLastLevelContent() {
    switchObject(nextButton, false);
    switchObject(GameComp, true);
    switchObject(levelComp, false);
}

Routine GameManager::waitGameOver() {
    ad_requests::rewardedVideo();
    Time::setTimeScale(0.0f);
    switchObject(music, false);
    switchObject(pnGameOver, true);
    switchObject(pnGamePlay, false);
    // Nothing here waits, so this statement is what makes the function a coroutine that can return
    // a Routine.
    co_return;
}

void GameManager::btn_Next() {
    ad_requests::fullScreenVideo();
    auto prefs = Preferences::Instance();
    // On the last level the number stays as it is, so it never runs past the list.
    if (prefs->Level() < levelCount()) prefs->setLevel(prefs->Level() + 1);
    // The sniper track remembers how far the next button has taken it.
    int level = prefs->Level();
    // The test sees the level after the step: going on from 9 stores the key of 10, and going on
    // from 16 gives 17 and stores none. LevelSelection reads these keys to open the sniper levels.
    if (level >= kFirstSniperTrackLevel && level <= kLastSniperTrackLevel)
        Store::setInt(keys::sniperTrackKey(level), 1);
    SceneManager::load("LevelSelection");
}

void GameManager::btn_Replay() {
    ad_requests::fullScreenVideo();
    // The stored level is left alone, so the game scene builds the same level again.
    SceneManager::load("LoadingScene");
}

void GameManager::btn_MainMenu() {
    ad_requests::rewardedVideo();
    // A paused or ended level has the time scale at 0, and the wait in lateMenuGo would not finish
    // without game time.
    Time::setTimeScale(1.0f);
    startRoutine(lateMenuGo(), "lateMenuGo");
}

Routine GameManager::lateMenuGo() {
    co_await wait(kMenuDelay);
    SceneManager::load("LevelSelection");
}

void GameManager::btn_pause() {
    ad_requests::rewardedVideo();
    Time::setTimeScale(0.0f);
    switchObject(pnGamePlay, false);
    switchObject(pnPause, true);
    switchObject(music, false);
}

void GameManager::btn_resume() {
    // The music stays off until the sound-on button.
    Time::setTimeScale(1.0f);
    switchObject(pnGamePlay, true);
    switchObject(pnPause, false);
}

void GameManager::btn_moreFun() {}

// The one place that pairs the fields with the shared settings code, so the six operations below
// work on the same three objects.
settings_panels::Panels GameManager::settingsPanels() const { return {settingPanel, customizationPanel, music}; }

void GameManager::SettingOn() { settings_panels::open(settingsPanels()); }
void GameManager::SetingBack() { settings_panels::back(settingsPanels()); }
void GameManager::SoundOn() { settings_panels::sound(settingsPanels(), true); }
void GameManager::SoundOff() { settings_panels::sound(settingsPanels(), false); }
void GameManager::CustomizationOn() { settings_panels::openCustomization(settingsPanels()); }
void GameManager::CustomizationSave() { settings_panels::saveCustomization(settingsPanels()); }

void GameManager::bind(TypeBuilder<GameManager>& t) {
    t.field("pnLevelComplete", &GameManager::pnLevelComplete)
        .field("pnGamePlay", &GameManager::pnGamePlay)
        .field("pnGameOver", &GameManager::pnGameOver)
        .field("pnPause", &GameManager::pnPause)
        .field("nextButton", &GameManager::nextButton)
        .field("pnPleaseWait", &GameManager::pnPleaseWait)
        .field("levelManager", &GameManager::levelManager)
        .state("isCompleted", &GameManager::isCompleted)
        .state("isOver", &GameManager::isOver)
        .field("instance", &GameManager::instance)
        .field("levelComp", &GameManager::levelComp)
        .field("GameComp", &GameManager::GameComp)
        .field("settingPanel", &GameManager::settingPanel)
        .field("customizationPanel", &GameManager::customizationPanel)
        .field("music", &GameManager::music)
        .field("scores", &GameManager::scores)
        .state("myscore", &GameManager::myscore)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("GameOver", &GameManager::GameOver)
        .op("btn_Next", &GameManager::btn_Next)
        .op("btn_Replay", &GameManager::btn_Replay)
        .op("btn_MainMenu", &GameManager::btn_MainMenu)
        .op("btn_pause", &GameManager::btn_pause)
        .op("btn_resume", &GameManager::btn_resume)
        .op("btn_moreFun", &GameManager::btn_moreFun)
        .op("SettingOn", &GameManager::SettingOn)
        .op("SetingBack", &GameManager::SetingBack)
        .op("SoundOn", &GameManager::SoundOn)
        .op("SoundOff", &GameManager::SoundOff)
        .op("CustomizationOn", &GameManager::CustomizationOn)
        .op("CustomizationSave", &GameManager::CustomizationSave)
        .op("waitlevelComplete", &GameManager::waitlevelComplete)
        .op("waitGameOver", &GameManager::waitGameOver)
        .op("lateMenuGo", &GameManager::lateMenuGo);
}

}  // namespace o17
