// SPDX-License-Identifier: MIT
// The front-end menu's start, panels and buttons.
#include "flow/main_menu_ui.h"

#include "ads/admanager.h"
#include "common/preferences.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "flow/settings_panels.h"
#include "platform/audio.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace o17 {

// Runs the front-end menu by switching scene objects on and off and by loading the level
// selection. At start it counts the visit and, until the terms are accepted, puts up BannerPolicy
// and offObject with the music off. Accept stores the answer; onUpdate reads the stored value
// every frame, takes both objects down and keeps the music on unless musicOffByPlayer_ is set.
// Most button methods click through PlaySound first, then switch panels, open an address from the
// configuration or pass this menu's own objects to settings_panels.
bool MainMenuUI::firstLoad = false;

namespace {

/// Every this many menu starts the rate-us reminder is due.
constexpr int kRateUsEvery = 8;
constexpr int kSurvivalLevel = 17;

// The key reads the other way round from its name: 1, written by Accept, means the terms are
// accepted, and a key not yet stored counts as 0, not accepted.
bool accepted() { return Store::getInt(keys::kNotAccepted, 0) == 1; }

}  // namespace

void MainMenuUI::onStart() {
    srcBtnClick = gameObject()->addComponent<AudioSource>();
    // Audio pause and time scale may still be as the previous scene left them; the mission
    // briefing, for one, sets the scale to 0.
    Audio::setPaused(false);
    Time::setTimeScale(1.0f);
    countMenuStart();
    if (Store::getInt(keys::kNotAccepted, 0) != 0) return;
    showBanner();
}

void MainMenuUI::countMenuStart() {
    auto prefs = Preferences::Instance();
    prefs->setRateUs(prefs->RateUs() + 1);
    // Read back after storing, so the count includes this start: a stored 7 becomes 8, 8 % 8 is 0
    // and the reminder is due, then again at 16. Being due only writes a log line here.
    int starts = prefs->RateUs();
    Debug::log(std::to_string(starts));
    if (starts % kRateUsEvery == 0) Debug::log("in rateus");
}

void MainMenuUI::showBanner() {
    switchObject(BannerPolicy, true);
    switchObject(offObject, true);
    switchObject(music, false);
}

// After acceptance these switches repeat every frame, so they win over other code that shows the
// banner or offObject, or that turns the music off without setting musicOffByPlayer_.
void MainMenuUI::onUpdate() {
    if (!accepted()) return;
    Debug::log("aggya");
    switchObject(offObject, false);
    switchObject(BannerPolicy, false);
    if (!musicOffByPlayer_) switchObject(music, true);
}

// An empty address opens nothing, and the player gets no message.
void MainMenuUI::openSetting(const char* key) {
    std::string url = Config::getString(key);
    if (!url.empty()) Device::openURL(url);
}

void MainMenuUI::btn_Play() {
    PlaySound();
    SceneManager::load("LevelSelection");
}

void MainMenuUI::btn_RemoveAds() { PlaySound(); }

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    openSetting("urls.developer_catalogue");
}

void MainMenuUI::btn_rate_Now() {
    PlaySound();
    openSetting("urls.store_page");
}

void MainMenuUI::myicon() {
    PlaySound();
    openSetting("urls.other_game");
}

// Does nothing until onStart has added the source. The clip is set at each press, so a changed
// BtnClickClip is heard from the next click.
void MainMenuUI::PlaySound() {
    AudioSource* source = srcBtnClick.get();
    if (!source) return;
    source->clip = BtnClickClip;
    source->Play();
}

// The menu's settings buttons click, then do what the game scene's do.
settings_panels::Panels MainMenuUI::settingsPanels() const { return {settingPanel, customizationPanel, music}; }

void MainMenuUI::SettingOn() {
    PlaySound();
    settings_panels::open(settingsPanels());
}

void MainMenuUI::SetingBack() {
    PlaySound();
    settings_panels::back(settingsPanels());
}

void MainMenuUI::SoundOn() {
    PlaySound();
    // With the flag cleared, onUpdate keeps the music on again once the terms are accepted; the
    // call below switches it on without waiting for that.
    musicOffByPlayer_ = false;
    settings_panels::sound(settingsPanels(), true);
}

void MainMenuUI::SoundOff() {
    PlaySound();
    // Before acceptance the music is off anyway and the banner's step switches it on once.
    if (accepted()) musicOffByPlayer_ = true;
    settings_panels::sound(settingsPanels(), false);
}

void MainMenuUI::CustomizationOn() {
    PlaySound();
    settings_panels::openCustomization(settingsPanels());
}

void MainMenuUI::CustomizationSave() {
    PlaySound();
    settings_panels::saveCustomization(settingsPanels());
}

void MainMenuUI::Mission_Level() {
    PlaySound();
    switchObject(MainMenu_Panel, false);
    switchObject(Mission_Level_Selection, true);
    switchObject(Sniper_Level_Selection, false);
}

void MainMenuUI::Sniper_Level() {
    PlaySound();
    switchObject(MainMenu_Panel, false);
    switchObject(Mission_Level_Selection, false);
    switchObject(Sniper_Level_Selection, true);
}

// Stores the level and shows menu_start, without a click and without hiding MainMenu_Panel. No
// scene is loaded here.
void MainMenuUI::TDM_Level() {
    Preferences::Instance()->setLevel(kSurvivalLevel);
    switchObject(menu_start, true);
}

// One way back for both level panels and Gun_selectionn: all three are switched off, so it need
// not know which was open.
void MainMenuUI::Levels_Back() {
    ad_requests::fullScreenVideo();
    PlaySound();
    switchObject(MainMenu_Panel, true);
    switchObject(Mission_Level_Selection, false);
    switchObject(Sniper_Level_Selection, false);
    switchObject(Gun_selectionn, false);
}

void MainMenuUI::GunSelecetion() {
    PlaySound();
    switchObject(panle1, true);
    switchObject(Gun_selectionn, true);
    switchObject(MainMenu_Panel, false);
    switchObject(Mission_Level_Selection, false);
    switchObject(Sniper_Level_Selection, false);
}

// Plays the click for its four callers, so they don't call PlaySound themselves. AboutBack, for
// example, passes false: MainMenu_Panel gets !false and comes on, About_Panel goes off.
void MainMenuUI::showInsteadOfMenu(const ObjectRef& panel, bool shown) {
    PlaySound();
    switchObject(MainMenu_Panel, !shown);
    switchObject(panel, shown);
}

void MainMenuUI::Help() { showInsteadOfMenu(Help_Panel, true); }
void MainMenuUI::helllpback() { showInsteadOfMenu(Help_Panel, false); }
void MainMenuUI::About() { showInsteadOfMenu(About_Panel, true); }
void MainMenuUI::AboutBack() { showInsteadOfMenu(About_Panel, false); }

void MainMenuUI::Accept() {
    // The stored 1 does the rest: the next onUpdate finds accepted() true, hides offObject and
    // switches the music on.
    Store::setInt(keys::kNotAccepted, 1);
    switchObject(BannerPolicy, false);
}

void MainMenuUI::PrivacyPolicy() {
    openSetting("urls.privacy_policy");
    Debug::log("Url Start");
}

// The strings are the bound names, odd spellings such as "helllpback" included. Renaming a C++
// member leaves its bound name alone; changing a string breaks whatever looks it up by the old
// one.
void MainMenuUI::bind(TypeBuilder<MainMenuUI>& t) {
    t.field("BtnClickClip", &MainMenuUI::BtnClickClip)
        .field("srcBtnClick", &MainMenuUI::srcBtnClick)
        .field("firstLoad", &MainMenuUI::firstLoad)
        .field("settingPanel", &MainMenuUI::settingPanel)
        .field("customizationPanel", &MainMenuUI::customizationPanel)
        .field("Mission_Level_Selection", &MainMenuUI::Mission_Level_Selection)
        .field("Sniper_Level_Selection", &MainMenuUI::Sniper_Level_Selection)
        .field("menu_start", &MainMenuUI::menu_start)
        .field("Gun_selectionn", &MainMenuUI::Gun_selectionn)
        .field("music", &MainMenuUI::music)
        .field("panle1", &MainMenuUI::panle1)
        .field("Help_Panel", &MainMenuUI::Help_Panel)
        .field("About_Panel", &MainMenuUI::About_Panel)
        .field("MainMenu_Panel", &MainMenuUI::MainMenu_Panel)
        .field("BannerPolicy", &MainMenuUI::BannerPolicy)
        .field("offObject", &MainMenuUI::offObject)
        .op("btn_Play", &MainMenuUI::btn_Play)
        .op("btn_RemoveAds", &MainMenuUI::btn_RemoveAds)
        .op("btn_More_Fun", &MainMenuUI::btn_More_Fun)
        .op("btn_rate_Now", &MainMenuUI::btn_rate_Now)
        .op("myicon", &MainMenuUI::myicon)
        .op("PlaySound", &MainMenuUI::PlaySound)
        .op("SettingOn", &MainMenuUI::SettingOn)
        .op("SetingBack", &MainMenuUI::SetingBack)
        .op("SoundOn", &MainMenuUI::SoundOn)
        .op("SoundOff", &MainMenuUI::SoundOff)
        .op("CustomizationOn", &MainMenuUI::CustomizationOn)
        .op("CustomizationSave", &MainMenuUI::CustomizationSave)
        .op("Mission_Level", &MainMenuUI::Mission_Level)
        .op("Sniper_Level", &MainMenuUI::Sniper_Level)
        .op("TDM_Level", &MainMenuUI::TDM_Level)
        .op("Levels_Back", &MainMenuUI::Levels_Back)
        .op("GunSelecetion", &MainMenuUI::GunSelecetion)
        .op("Help", &MainMenuUI::Help)
        .op("helllpback", &MainMenuUI::helllpback)
        .op("About", &MainMenuUI::About)
        .op("AboutBack", &MainMenuUI::AboutBack)
        .op("Accept", &MainMenuUI::Accept)
        .op("PrivacyPolicy", &MainMenuUI::PrivacyPolicy);
}

}  // namespace o17
