// SPDX-License-Identifier: MIT
// The keys of the settings store: every value the game keeps between runs, by its stored name.
#pragma once

#include "platform/store.h"

#include <limits>
#include <string>

namespace o17::keys {

// The eight values that Preferences loads and saves together.
inline constexpr const char* kLevel = "level";              ///< the level to play (1 to 17)
inline constexpr const char* kLevelUnlock = "levelUnlock";  ///< the highest level opened (1 to 17)
inline constexpr const char* kScore = "score";              ///< the coins: the player's money
inline constexpr const char* kRateUs = "rateUs";            ///< menu starts counted, from 1 (the rate-us reminder)
inline constexpr const char* kControl = "control";          ///< the control scheme; carried, not used
inline constexpr const char* kSwordSelected = "swordSelected";  ///< the melee weapon chosen; carried, not used
inline constexpr const char* kSword1Unlock = "sword1Unlock";    ///< 1 = first melee weapon bought; carried
inline constexpr const char* kSword2Unlock = "sword2Unlock";    ///< 1 = second melee weapon bought; carried

// The sniper track: 1 under "level<N>" once the next-level button has advanced it to level N.
inline constexpr const char* kLevel10 = "level10";
inline constexpr const char* kLevel11 = "level11";
inline constexpr const char* kLevel12 = "level12";
inline constexpr const char* kLevel13 = "level13";
inline constexpr const char* kLevel14 = "level14";
inline constexpr const char* kLevel15 = "level15";
inline constexpr const char* kLevel16 = "level16";
inline std::string sniperTrackKey(int level) { return kLevel + std::to_string(level); }

inline constexpr const char* kDiamond = "diamond";  ///< diamonds won: one per paying kill

/// The player's totals of money and score never read below nothing: a negative one (an edited file,
/// or one written when a total wrapped round) reads as 0.
inline void declareRanges() {
    for (const char* total : {kScore, kDiamond}) Store::setIntRange(total, 0, std::numeric_limits<int>::max());
}

// Weapon purchases (the weapon shop of level selection, flow/weapon_shop.h).
inline constexpr const char* k1pur = "1pur";      ///< the offer bought last (1 to 4), shown as bought; 0 = none
inline constexpr const char* kWeapons = "weapons";  ///< the weapon slot of the offer bought last
inline constexpr const char* kMyupdateweapon = "myupdateweapon";  ///< the offer bought last: its weapon goes in hand
inline constexpr const char* kChangegun = "changegun";    ///< 1 = offer 1's weapon is owned
inline constexpr const char* kChangegun1 = "changegun1";  ///< 1 = offer 2's weapon is owned
inline constexpr const char* kChangegun2 = "changegun2";  ///< 1 = offer 3's weapon is owned
inline constexpr const char* kChangegun3 = "changegun3";  ///< 1 = offer 4's weapon is owned
inline constexpr const char* kWeaponvaluess = "weaponvaluess";  ///< the offer bought last again; read by nothing
inline constexpr const char* kMyy1 = "myy1";  ///< 1 = offer 1 bought; read by nothing
inline constexpr const char* kMyy2 = "myy2";  ///< 1 = offer 2 bought; read by nothing
inline constexpr const char* kMyy3 = "myy3";  ///< 1 = offer 3 bought; read by nothing
inline constexpr const char* kMyy4 = "myy4";  ///< 1 = offer 4 bought; read by nothing
inline constexpr const char* kHogyaweaponupdate = "hogyaweaponupdate";  ///< 1 once anything was bought; read by nothing

// Working flags.
inline constexpr const char* kNotAccepted = "NotAccepted";  ///< 1 = the privacy terms were accepted
/// 1 = a rewarded video found no showable content; the revive then warns and withholds its reward
inline constexpr const char* kAdnotavb = "adnotavb";
/// The chasing gunmen's shared hit-sound lock: 1 = free, 0 = a gun's hit sound is playing
inline constexpr const char* kAh0 = "ah0";

// Touch-control layout: floats "<control>X/Y/Z" and the string flag "Customized<number>".
inline constexpr const char* kCustomized = "Customized";
/// The only flag text that counts as set (exact, case-sensitive).
inline constexpr const char* kCustomizedSet = "true";
inline std::string layoutKey(const std::string& control, char axis) { return control + axis; }
inline std::string customizedKey(int control) { return kCustomized + std::to_string(control); }

}  // namespace o17::keys
