// SPDX-License-Identifier: MIT
// Builds the chosen level when the game scene starts: picks the mode from the stored level, switches
// the player's groups and the music, arms the sniper rifle in sniper levels, places the player at
// the level's spawn point and switches that level's root on.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <vector>

namespace o17 {

class LevelManager : public Behaviour {
public:
    /// Levels 1 to 8 are missions, 9 to 16 sniper, 17 survival.
    static constexpr int kLevelCount = 17;

    /// Root of each level's content; entry k is level k+1.
    std::vector<ObjectRef> Levels;
    ObjectRef Player;
    bool respawnPlayer = false;
    /// Spawn point of each level; entry k is level k+1.
    std::vector<ObjectRef> playerSpawns;
    int curLevel = 0;
    ObjectRef Player1;
    ObjectRef Player1Things;
    ObjectRef Player1Movement;
    ObjectRef Player1Health;
    ObjectRef Player1Setting;
    ObjectRef Player1Run;
    ObjectRef Player2Timer;
    Handle<Text> missionName;
    ObjectRef AKM;
    ObjectRef m4;
    ObjectRef MP5;
    ObjectRef Sniper;
    ObjectRef Sniper1;  ///< carries the player's weapons
    ObjectRef music1;
    ObjectRef music2;
    ObjectRef Survival;
    bool ISSurvival = false;
    bool testLevel = false;
    int testLevelNum = 1;
    ObjectRef EnemyLeft;
    /// The level set-up of the current game scene.
    static Handle<LevelManager> instance;

    void onStart() override;

    /// Makes the level session ask the level set-up of the current game scene for the level's mode.
    static void installLevelSession();

    /// The stored level as it is played: a damaged one is played as level 1 (see chooseLevel), so
    /// the texts of level 1 are the ones to show for it.
    static int storedLevelAsPlayed();

    static void bind(TypeBuilder<LevelManager>& t);

private:
    int chooseLevel() const;
    void setUpMissions();
    void setUpSniper();
    void setUpSurvival();
    void armSniperRifle();
    void placePlayer();
    void activateLevelRoot();
};

}  // namespace o17
