// SPDX-License-Identifier: MIT
// The eight core progress values: their load, save and reset.
#include "common/preferences.h"

#include "common/stored_keys.h"
#include "platform/store.h"

namespace o17 {

// Holds the eight values in memory and mirrors them to the settings store as one block.
// `Instance()` builds and loads a new object on each call, and a setter changes one field, then
// writes all eight. An object held across another object's save would therefore put its older
// copies back over the newer values, so fetch a new one for each change.
std::shared_ptr<Preferences> Preferences::_instance;

std::shared_ptr<Preferences> Preferences::Instance() {
    _instance = std::make_shared<Preferences>();
    _instance->Load();
    return _instance;
}

void Preferences::setLevel(int value) {
    _level = value;
    Save();
}
void Preferences::setLevelUnlock(int value) {
    _levelUnlock = value;
    Save();
}
void Preferences::setScore(int value) {
    _score = value;
    Save();
}
void Preferences::setRateUs(int value) {
    _rateUs = value;
    Save();
}
void Preferences::setSwordSelected(int value) {
    _SwordSelected = value;
    Save();
}
void Preferences::setSword1Unlock(int value) {
    _Sword1Unlock = value;
    Save();
}
void Preferences::setSword2Unlock(int value) {
    _Sword2Unlock = value;
    Save();
}
void Preferences::setControl(int value) {
    _control = value;
    Save();
}

void Preferences::Load() {
    // These defaults match the initial values of the fields, so an empty store gives level 1 and
    // score 0.
    _level = Store::getInt(keys::kLevel, 1);
    _levelUnlock = Store::getInt(keys::kLevelUnlock, 1);
    _score = Store::getInt(keys::kScore, 0);
    _rateUs = Store::getInt(keys::kRateUs, 1);
    _control = Store::getInt(keys::kControl, 1);
    _SwordSelected = Store::getInt(keys::kSwordSelected, 1);
    _Sword1Unlock = Store::getInt(keys::kSword1Unlock, 0);
    _Sword2Unlock = Store::getInt(keys::kSword2Unlock, 0);
}

void Preferences::Save() {
    Store::setInt(keys::kLevel, _level);
    Store::setInt(keys::kLevelUnlock, _levelUnlock);
    Store::setInt(keys::kScore, _score);
    Store::setInt(keys::kRateUs, _rateUs);
    Store::setInt(keys::kControl, _control);
    Store::setInt(keys::kSwordSelected, _SwordSelected);
    Store::setInt(keys::kSword1Unlock, _Sword1Unlock);
    Store::setInt(keys::kSword2Unlock, _Sword2Unlock);
    Store::flush();
}

void Preferences::Reset() {
    Store::deleteAll();
    Store::flush();
    // With no save here the defaults live only in this object; the keys stay absent until the next
    // setter writes them.
    Load();
}

}  // namespace o17
