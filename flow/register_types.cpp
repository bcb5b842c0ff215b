// SPDX-License-Identifier: MIT
// Registers the game flow's types and installs its rules and the level session.
#include "flow/register_types.h"

#include "combat/friend_health.h"
#include "combat/survival_screens.h"
#include "common/stored_keys.h"
#include "flow/banner_policy.h"
#include "flow/countdown_timer.h"
#include "flow/dont_destroy_on_load.h"
#include "flow/failure_reason_line.h"
#include "flow/game_manager.h"
#include "flow/gameover.h"
#include "flow/key_press_paused.h"
#include "flow/level_manager.h"
#include "flow/level_selection.h"
#include "flow/loading_scene.h"
#include "flow/main_menu_ui.h"
#include "flow/mission_ui.h"
#include "flow/quit_game.h"
#include "flow/splash_scene.h"
#include "flow/weapon_purchase_setup.h"
#include "flow/win_line.h"
#include "platform/fps_weapons.h"
#include "platform/reflection.h"

namespace o17 {

void registerFlowTypes() {
    keys::declareRanges();
    [[maybe_unused]] Registry& r = Registry::get();
    r.add<MainMenuUI>("MainMenuUI");
    r.add<bannerPolicy>("bannerPolicy");
    r.add<QuitGame>("QuitGame");
    r.add<LevelSelection>("LevelSelection");
    r.add<SplashScene>("SplashScene");
    r.add<LoadingScene>("LoadingScene");
    r.add<MissionUI>("MissionUI");
    r.add<DontDestroyOnLoad>("DontDestroyOnLoad");
    r.add<KeyPressPaused>("KeyPressPaused");
    r.add<LevelManager>("LevelManager");
    r.add<GameManager>("GameManager");
    r.add<FailureReasonLine>("FailureReasonLine");
    r.add<WinLine>("WinLine");
    r.add<Timers1>("Timers1");
    r.add<Timers>("Timers");
    // Two of combat's counters keep their place among the game scene's types, so the type listing
    // reads as it always has.
    r.add<friendHealth>("friendHealth");
    r.add<gameover>("gameover");
    r.add<Survival_Screens>("Survival_Screens");
    setWeaponPurchaseSetup(&applyWeaponPurchaseSetup);
    GameManager::installLevelSession();
    LevelManager::installLevelSession();
}

}  // namespace o17
