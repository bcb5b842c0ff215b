// SPDX-License-Identifier: MIT
// The level set-up of the game scene: mode, player groups, weapons and spawn point.
#include "flow/level_manager.h"

#include "camera/camera_control.h"
#include "common/level_session.h"
#include "common/preferences.h"
#include "common/scene_switch.h"
#include "platform/fps_weapons.h"
#include "platform/log.h"
#include "platform/time.h"

#include <string>

namespace o17 {

// Turns the stored level number into a playable scene, once, at its start. chooseLevel settles on
// a number from 1 to 17, and its range picks one of three mode set-ups, which switch the player's
// groups and the music. Placing the player and switching on the level's root then use the same
// number to index lists from the scene. The order matters: placePlayer moves the object that the
// mode set-up has put in `Player`. The level session learns the mode through `instance`.
Handle<LevelManager> LevelManager::instance;

namespace {

// Both limits are inclusive and tested in rising order: 8 is still a mission, 9 is the first
// sniper level, and 17 is left over for survival.
constexpr int kLastMissionLevel = 8;
constexpr int kLastSniperLevel = 16;
/// Slot of the sniper rifle in the player's weapon order.
constexpr int kSniperWeaponSlot = 7;

// An empty reference, or an object without a WeaponComponent, is passed over without a log line.
void setOwned(const ObjectRef& weapon, bool owned) {
    if (GameObject* go = weapon.get())
        if (auto* component = go->getComponent<WeaponComponent>()) component->owned = owned;
}

/// Entry `level - 1` of a per-level list, or null (with a line naming the list) when the scene gave too few.
GameObject* levelEntry(const std::vector<ObjectRef>& list, int level, const char* listName, const std::string& owner) {
    // Tested while the level is still signed: level 0 would turn into a huge index in the cast
    // below.
    if (level < 1 || level > static_cast<int>(list.size())) {
        Debug::error("LevelManager on " + owner + ": " + listName + " has " + std::to_string(list.size()) +
                     " entries, none for level " + std::to_string(level));
        return nullptr;
    }
    // Can still be null, without a log line, when the entry exists but refers to no object;
    // callers have to test the result.
    return list[static_cast<size_t>(level - 1)].get();
}

// False without a level set-up, and also until its onStart has reached setUpSurvival.
bool survivalLevel() {
    LevelManager* levels = LevelManager::instance.get();
    return levels && levels->ISSurvival;
}

}  // namespace

void LevelManager::installLevelSession() { level_session::setMode(&survivalLevel); }

void LevelManager::onStart() {
    instance = this;
    curLevel = chooseLevel();
    if (curLevel <= kLastMissionLevel) {
        setUpMissions();
    } else if (curLevel <= kLastSniperLevel) {
        setUpSniper();
    } else {
        setUpSurvival();
    }
    // Needs `Player`, which the set-ups above assign, and `curLevel`, which indexes the spawn
    // list.
    placePlayer();
    activateLevelRoot();
    Debug::log("level " + std::to_string(Preferences::Instance()->Level()));
}

int LevelManager::storedLevelAsPlayed() {
    int level = Preferences::Instance()->Level();
    // Only reads: a stored 0 or 18 gives 1 and stays in the store until chooseLevel replaces it.
    // The test switch plays no part here.
    return level < 1 || level > kLevelCount ? 1 : level;
}

int LevelManager::chooseLevel() const {
    auto prefs = Preferences::Instance();
    int level = testLevel ? testLevelNum : prefs->Level();
    if (level < 1 || level > kLevelCount) {
        // A damaged store (or a bad test switch) must not pick a level that does not exist: play level 1
        // and store it, so the end-of-level buttons go on from there.
        Debug::error("LevelManager on " + name() + ": level " + std::to_string(level) + " is outside 1.." +
                     std::to_string(kLevelCount) + "; playing level 1");
        level = 1;
        prefs->setLevel(level);
    } else if (testLevel) {
        // GameManager works out the unlocks and the next level from Preferences, so a test level
        // has to be stored to count as the one being played.
        prefs->setLevel(level);
    }
    return level;
}

void LevelManager::setUpMissions() {
    showText(missionName, "Missions Mode");
    switchObject(Player1Health, true);
    switchObject(Player2Timer, false);
    switchObject(Player1Things, true);
    switchObject(Player1Movement, true);
    switchObject(Player1Run, true);
    switchObject(music2, false);
    Player = Player1;
}

void LevelManager::setUpSniper() {
    showText(missionName, "Sniper Mode");
    switchObject(Player1Things, true);
    // Sniper levels differ from missions in having the movement and run groups off and music2 in
    // place of music1.
    switchObject(Player1Movement, false);
    switchObject(Player1Health, true);
    switchObject(Player1Run, false);
    switchObject(music1, false);
    switchObject(music2, true);
    Player = Player1;
    armSniperRifle();
}

void LevelManager::armSniperRifle() {
    setOwned(Sniper, true);
    // The starting slot belongs to the Weapons component on `Sniper1`, while ownership is a flag
    // on each weapon's own object, so both have to be set.
    if (GameObject* carrier = Sniper1.get())
        if (auto* weapons = carrier->getComponent<Weapons>()) weapons->firstWeaponNumber = kSniperWeaponSlot;
    setOwned(AKM, false);
    setOwned(m4, false);
    setOwned(MP5, false);
}

void LevelManager::setUpSurvival() {
    showText(missionName, "Survival Mode");
    switchObject(EnemyLeft, false);
    switchObject(Survival, true);
    // No other set-up raises this flag; survivalLevel passes it on to the level session.
    ISSurvival = true;
    switchObject(Player1Health, true);
    switchObject(Player1Things, true);
    switchObject(Player1Movement, true);
    switchObject(Player1Run, true);
    switchObject(music2, false);
    Player = Player1;
}

void LevelManager::placePlayer() {
    GameObject* player = Player.get();
    // With `respawnPlayer` off the player stays where the scene put it, and a short spawn list is
    // not reported.
    if (!player || !respawnPlayer) return;
    if (GameObject* spawn = levelEntry(playerSpawns, curLevel, "playerSpawns", name())) {
        player->transform().setPosition(spawn->transform().position());
        player->transform().setRotation(spawn->transform().rotation());
        // The camera follows rigidly for a moment instead of gliding over from where the player was.
        if (CameraControl* camera = CameraControl::current()) camera->movingTime = Time::time();
    }
}

void LevelManager::activateLevelRoot() {
    // Level 5 switches on entry 4. The other roots are not switched off here, so the scene has to
    // hold them inactive.
    if (GameObject* root = levelEntry(Levels, curLevel, "Levels", name())) root->setActive(true);
}

void LevelManager::bind(TypeBuilder<LevelManager>& t) {
    t.field("Levels", &LevelManager::Levels)
        .field("Player", &LevelManager::Player)
        .field("respawnPlayer", &LevelManager::respawnPlayer)
        .field("playerSpawns", &LevelManager::playerSpawns)
        .state("curLevel", &LevelManager::curLevel)
        .field("Player1", &LevelManager::Player1)
        .field("Player1Things", &LevelManager::Player1Things)
        .field("Player1Movement", &LevelManager::Player1Movement)
        .field("Player1Health", &LevelManager::Player1Health)
        .field("Player1Setting", &LevelManager::Player1Setting)
        .field("Player1Run", &LevelManager::Player1Run)
        .field("Player2Timer", &LevelManager::Player2Timer)
        .field("missionName", &LevelManager::missionName)
        .field("AKM", &LevelManager::AKM)
        .field("m4", &LevelManager::m4)
        .field("MP5", &LevelManager::MP5)
        .field("Sniper", &LevelManager::Sniper)
        .field("Sniper1", &LevelManager::Sniper1)
        .field("music1", &LevelManager::music1)
        .field("music2", &LevelManager::music2)
        .field("Survival", &LevelManager::Survival)
        .state("ISSurvival", &LevelManager::ISSurvival)
        .field("testLevel", &LevelManager::testLevel)
        .field("testLevelNum", &LevelManager::testLevelNum)
        .field("EnemyLeft", &LevelManager::EnemyLeft)
        .field("instance", &LevelManager::instance);
}

}  // namespace o17
