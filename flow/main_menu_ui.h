// SPDX-License-Identifier: MIT
// The front-end menu: asks once for the privacy terms, counts menu starts, switches the menu's
// panels, clicks on its buttons, opens the store and privacy pages and leaves for the level
// selection.
#pragma once

#include "flow/settings_panels.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class MainMenuUI : public Behaviour {
public:
    /// Name of the click sound.
    std::string BtnClickClip;
    /// Plays the click; made at start.
    Handle<AudioSource> srcBtnClick;
    /// Not used by the menu.
    static bool firstLoad;
    ObjectRef settingPanel;
    ObjectRef customizationPanel;
    ObjectRef Mission_Level_Selection;
    ObjectRef Sniper_Level_Selection;
    ObjectRef menu_start;
    ObjectRef Gun_selectionn;
    ObjectRef music;
    ObjectRef panle1;
    ObjectRef Help_Panel;
    ObjectRef About_Panel;  ///< the version, the licence and the credits
    ObjectRef MainMenu_Panel;
    ObjectRef BannerPolicy;
    ObjectRef offObject;

    void onStart() override;
    void onUpdate() override;

    void btn_Play();
    void btn_RemoveAds();
    void btn_More_Fun();
    void btn_rate_Now();
    void myicon();
    void PlaySound();
    void SettingOn();
    void SetingBack();
    void SoundOn();
    void SoundOff();
    void CustomizationOn();
    void CustomizationSave();
    void Mission_Level();
    void Sniper_Level();
    void TDM_Level();
    void Levels_Back();
    void GunSelecetion();
    void Help();
    void helllpback();
    void About();
    void AboutBack();
    void Accept();
    void PrivacyPolicy();

    static void bind(TypeBuilder<MainMenuUI>& t);

private:
    void countMenuStart();
    void showBanner();
    void openSetting(const char* key);
    /// Shows `panel` in the main panel's place, or the main panel again.
    void showInsteadOfMenu(const ObjectRef& panel, bool shown);
    settings_panels::Panels settingsPanels() const;
    /// The player switched the music off after accepting the terms: the every-frame step no
    /// longer switches it back on (until SoundOn), so the button does what it says.
    bool musicOffByPlayer_ = false;
};

}  // namespace o17
