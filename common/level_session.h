// SPDX-License-Identifier: MIT
// The level session: how the rooms below the game flow end the level being played and ask what
// kind of level it is, without knowing the game manager or the level set-up. The game manager
// installs the outcome and the level set-up the mode at start-up (like the weapon hit rule the
// first-person package runs); until then the calls do nothing and the level is no survival level.
#pragma once

#include <string>

namespace o17::level_session {

// Why a level was lost, in the words the failure panel gives the player.
inline constexpr const char* kTimeRanOut = "Time ran out";
inline constexpr const char* kMedicDead = "The medic is dead";
inline constexpr const char* kPlayerKilled = "You were killed";
inline constexpr const char* kCaughtInTheBlast = "Caught in the blast";
inline constexpr const char* kFell = "You fell";

/// Ends the current level as won; the game manager's first outcome of a level wins.
using CompleteRule = void (*)();
/// Ends the current level as lost, with a short sentence that tells the player why.
using LoseRule = void (*)(const std::string& reason);
/// Whether the level being played is the survival level.
using SurvivalRule = bool (*)();

/// Installs the level's outcome (null removes a rule). Called once at start-up.
void setOutcome(CompleteRule complete, LoseRule lose);
/// Installs the question of the level's mode (null removes it). Called once at start-up.
void setMode(SurvivalRule isSurvival);

/// Wins the level; nothing happens while no outcome is installed.
void complete();
/// Loses the level for `reason` (may be empty); nothing happens while no outcome is installed.
void lose(const std::string& reason);
/// True only when a mode is installed and it says the level is the survival level.
bool isSurvival();

}  // namespace o17::level_session
