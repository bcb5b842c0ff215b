// SPDX-License-Identifier: MIT
// The kind of a mission level, stored as an int (a scene may write the name or the number).
#pragma once

#include "platform/reflection.h"

namespace o17 {

enum class Mission {
    Mission1 = 0,  ///< plain objective: the first objective event completes the level
    Mission2 = 1,  ///< vehicle objective against a 30 s clock; weapon button hidden
    Mission3 = 2,  ///< kill every soldier; movement joystick hidden
    Mission4 = 3,  ///< objective against a 120 s clock
    Mission5 = 4,  ///< plant a time bomb and get clear; weapon button hidden
    Mission6 = 5,  ///< kill every soldier; movement stays
};

template <>
struct FieldTraits<Mission> {
    static std::string typeName() { return "Mission"; }
    static Value toValue(Mission m) { return Value(static_cast<int>(m)); }
    /// Accepts "Mission1" .. "Mission6" or the numbers 0 .. 5.
    static bool fromValue(const Value& v, Mission& out, std::string& err);
};

}  // namespace o17
