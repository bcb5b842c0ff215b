// SPDX-License-Identifier: MIT
// The eight core progress values, loaded fresh from the settings store on every `Instance()` and
// saved together whenever one of them is set. A plain object: never attached to a scene object.
#pragma once

#include <memory>

namespace o17 {

class Preferences {
public:
    /// A new object, loaded from the store just now; also kept as `_instance`. Shared so that an
    /// object a caller still holds stays valid when the next read replaces `_instance`.
    static std::shared_ptr<Preferences> Instance();

    int Level() const { return _level; }
    int LevelUnlock() const { return _levelUnlock; }
    int Score() const { return _score; }
    int RateUs() const { return _rateUs; }
    int SwordSelected() const { return _SwordSelected; }
    int Sword1Unlock() const { return _Sword1Unlock; }
    int Sword2Unlock() const { return _Sword2Unlock; }
    int Control() const { return _control; }

    // Each setter stores the value, then saves all eight.
    void setLevel(int value);
    void setLevelUnlock(int value);
    void setScore(int value);
    void setRateUs(int value);
    void setSwordSelected(int value);
    void setSword1Unlock(int value);
    void setSword2Unlock(int value);
    void setControl(int value);

    /// Reads the eight keys, each with its default.
    void Load();
    /// Writes the eight values as ints, then flushes the store.
    void Save();
    /// Deletes every key of the store (not only these eight), flushes, then loads the defaults.
    void Reset();

private:
    static std::shared_ptr<Preferences> _instance;

    int _level = 1;
    int _levelUnlock = 1;
    int _score = 0;
    int _rateUs = 1;
    int _SwordSelected = 1;
    int _Sword1Unlock = 0;
    int _Sword2Unlock = 0;
    int _control = 1;
};

}  // namespace o17
