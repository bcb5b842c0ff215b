// SPDX-License-Identifier: MIT
// Start-up: the type registrations in one list and the headless services.
#include "app/lib/startup.h"

#include "ads/register_types.h"
#include "camera/register_types.h"
#include "combat/register_types.h"
#include "controls/register_types.h"
#include "engine/anim/register.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/events/register.h"
#include "engine/input_devices/register.h"
#include "engine/nav/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/scene_loader.h"
#include "engine/terrain/register.h"
#include "engine/ui_draw/register.h"
#include "engine/ui_layout/ui_layout_system.h"
#include "flow/register_types.h"
#include "missions/register_types.h"
#include "npc/register_types.h"
#include "packages/bullet_camera/register_types.h"
#include "packages/fps/register_types.h"
#include "platform/reflection.h"

namespace o17::app {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call made from inside a registration returns at once too. The flag
    // has no lock, so the first call must not race with another.
    done = true;
    // Engine first, then the packages, then the game: bases before the classes built on them.
    registerEngineTypes();
    registerPhysicsTypes();
    registerNavTypes();
    registerAnimationTypes();
    registerAudioTypes();
    registerEventTypes();
    registerRenderTypes();
    registerTerrainTypes();
    registerInputDeviceTypes();
    registerUiDrawTypes();
    // Nothing here is found automatically: a new module needs its own call in this list, placed
    // below the one that registers its base types.
    registerFpsTypes();
    registerBulletCameraTypes();
    registerFlowTypes();
    registerAdsTypes();
    registerCombatTypes();
    registerNpcTypes();
    registerMissionsTypes();
    registerCameraTypes();
    registerControlsTypes();
}

// Registers no types, so callers run registerAllTypes as well; the bench set-up does that first.
// There is no run-once flag here, and that set-up guards the pair with a static initialiser. It
// also opens the in-memory store itself, after this call.
void initHeadlessServices() {
    installSceneLoader();
    installUiLayout();
    initAudio(false);
}

}  // namespace o17::app
