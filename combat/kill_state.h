// SPDX-License-Identifier: MIT
// Whether a sniper target may be killed; kept for the level designers' notes, read by nothing.
#pragma once

#include "platform/reflection.h"

namespace o17 {

enum class KillState { dontKillMe = 0, killMe = 1 };

template <>
struct FieldTraits<KillState> {
    static std::string typeName() { return "KillState"; }
    static Value toValue(KillState s) { return Value(static_cast<int>(s)); }
    /// Accepts the names "dontKillMe" and "killMe" or the numbers 0 and 1.
    static bool fromValue(const Value& v, KillState& out, std::string& err);
};

}  // namespace o17
