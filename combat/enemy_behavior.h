// SPDX-License-Identifier: MIT
// Which state an enemy character's behaviour picks every frame (see `EnemyCharacter`).
#pragma once

#include "platform/reflection.h"

namespace o17 {

enum class Behavior {
    stationary = 0,   ///< always idle
    walker = 1,       ///< always walking to the walk target
    walkOrIdle = 2,   ///< walk or idle, drawn anew every frame
    escaper = 3,      ///< the thinker picks walk, idle or, once the player has fired, flee
    attacker = 4,     ///< runs at the attack target and fights it once in reach
    staticBoxer = 5,  ///< fights on the spot
    gettingHit = 6,   ///< lies knocked down
};

template <>
struct FieldTraits<Behavior> {
    static std::string typeName() { return "Behavior"; }
    static Value toValue(Behavior b) { return Value(static_cast<int>(b)); }
    /// Accepts the names ("walker", "attacker", ...) or the numbers 0 to 6.
    static bool fromValue(const Value& v, Behavior& out, std::string& err);
};

}  // namespace o17
