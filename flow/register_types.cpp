#include "flow/register_types.h"

#include "flow/banner_policy.h"
#include "flow/dont_destroy_on_load.h"
#include "flow/key_press_paused.h"
#include "flow/level_selection.h"
#include "flow/loading_scene.h"
#include "flow/mission_ui.h"
#include "flow/splash_scene.h"
#include "platform/reflection.h"

namespace o17 {

void registerFlowTypes() {
    [[maybe_unused]] Registry& r = Registry::get();
    r.add<bannerPolicy>("bannerPolicy");
    r.add<LevelSelection>("LevelSelection");
    r.add<SplashScene>("SplashScene");
    r.add<LoadingScene>("LoadingScene");
    r.add<MissionUI>("MissionUI");
    r.add<DontDestroyOnLoad>("DontDestroyOnLoad");
    r.add<KeyPressPaused>("KeyPressPaused");
}

}  // namespace o17
