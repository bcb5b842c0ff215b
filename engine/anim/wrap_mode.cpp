// SPDX-License-Identifier: MIT
// Implements the names of the animation wrap modes (platform/animation.h) as scenes spell them.
#include "platform/animation.h"

#include <array>

namespace o17 {

namespace {
// Converts wrap modes to and from scene values: toValue writes a mode as its name, fromValue
// accepts that name or its integer, and both rely on the array's order matching the enum's numeric
// values.
constexpr std::array<const char*, 4> kWrapNames = {"Once", "Loop", "ClampForever", "Default"};
}

Value FieldTraits<WrapMode>::toValue(WrapMode m) { return Value(std::string(kWrapNames[static_cast<int>(m)])); }

bool FieldTraits<WrapMode>::fromValue(const Value& v, WrapMode& out, std::string& err) {
    if (v.kind() == Value::Kind::Int) {
        int i = v.asInt();
        // Bounds the integer because toValue indexes the array without a check: 3 gives Default,
        // while 4 or -1 falls through to the error and leaves `out` untouched.
        if (i >= 0 && i < static_cast<int>(kWrapNames.size())) {
            out = static_cast<WrapMode>(i);
            return true;
        }
    } else if (v.kind() == Value::Kind::String) {
        for (size_t i = 0; i < kWrapNames.size(); ++i)
            if (v.asString() == kWrapNames[i]) {
                out = static_cast<WrapMode>(i);
                return true;
            }
    }
    err = "expected a wrap mode (Once, Loop, ClampForever or Default), got " + v.toString();
    return false;
}

}  // namespace o17
