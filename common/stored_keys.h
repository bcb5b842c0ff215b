// SPDX-License-Identifier: MIT
// The keys of the settings store: every value the game keeps between runs, by its stored name.
#pragma once

#include <string>

namespace o17::keys {

// The eight values that Preferences loads and saves together.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLevelUnlock = "levelUnlock";
inline constexpr const char* kScore = "score";
inline constexpr const char* kRateUs = "rateUs";
inline constexpr const char* kControl = "control";
inline constexpr const char* kSwordSelected = "swordSelected";
inline constexpr const char* kSword1Unlock = "sword1Unlock";
inline constexpr const char* kSword2Unlock = "sword2Unlock";

// The sniper track: 1 under "level<N>" once the next-level button has advanced it to level N.
inline constexpr const char* kLevel10 = "level10";
inline constexpr const char* kLevel11 = "level11";
inline constexpr const char* kLevel12 = "level12";
inline constexpr const char* kLevel13 = "level13";
inline constexpr const char* kLevel14 = "level14";
inline constexpr const char* kLevel15 = "level15";
inline constexpr const char* kLevel16 = "level16";
inline std::string sniperTrackKey(int level) { return kLevel + std::to_string(level); }

inline constexpr const char* kDiamond = "diamond";

// Weapon purchases.
inline constexpr const char* k1pur = "1pur";
inline constexpr const char* kWeapons = "weapons";
inline constexpr const char* kMyupdateweapon = "myupdateweapon";
inline constexpr const char* kChangegun = "changegun";
inline constexpr const char* kChangegun1 = "changegun1";
inline constexpr const char* kChangegun2 = "changegun2";
inline constexpr const char* kChangegun3 = "changegun3";
inline constexpr const char* kWeaponvaluess = "weaponvaluess";
inline constexpr const char* kMyy1 = "myy1";
inline constexpr const char* kMyy2 = "myy2";
inline constexpr const char* kMyy3 = "myy3";
inline constexpr const char* kMyy4 = "myy4";
inline constexpr const char* kHogyaweaponupdate = "hogyaweaponupdate";

// Working flags.
inline constexpr const char* kNotAccepted = "NotAccepted";  ///< 1 = the privacy terms were accepted
inline constexpr const char* kAdnotavb = "adnotavb";
inline constexpr const char* kAh0 = "ah0";

// Touch-control layout: floats "<control>X/Y/Z" and the string flag "Customized<number>".
inline constexpr const char* kCustomized = "Customized";
/// The only flag text that counts as set (exact, case-sensitive).
inline constexpr const char* kCustomizedSet = "true";
inline std::string layoutKey(const std::string& control, char axis) { return control + axis; }
inline std::string customizedKey(int control) { return kCustomized + std::to_string(control); }

}  // namespace o17::keys
