// SPDX-License-Identifier: MIT
// The persistent settings store: ints, floats and strings under string keys. Reading an absent key
// (or a key stored with another type) yields the reader's default. Writes go to memory at once and
// are committed at the end of every frame that wrote anything; `flush` commits at once.
#pragma once

#include <string>

namespace o17::Store {

int getInt(const std::string& key, int def = 0);
float getFloat(const std::string& key, float def = 0.0f);
std::string getString(const std::string& key, const std::string& def = "");
void setInt(const std::string& key, int value);
void setFloat(const std::string& key, float value);
void setString(const std::string& key, const std::string& value);
/// True when the key holds a value of any type.
bool hasKey(const std::string& key);
void deleteKey(const std::string& key);
void deleteAll();
/// Commits pending writes now.
void flush();
/// From now on an int read of `key` stays inside [lo, hi]: a stored value outside it (an old or
/// edited file) reads as the nearest end, said once, and the stored value is left as it is.
void setIntRange(const std::string& key, int lo, int hi);

}  // namespace o17::Store
