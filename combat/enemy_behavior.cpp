// SPDX-License-Identifier: MIT
// The enemy character's choice of state each frame.
#include "combat/enemy_behavior.h"

#include <array>

namespace o17 {
namespace {

// Reads a `Behavior` from a value holding a name or a number. A name's position in this table is
// its enum value, so the order must follow the enum.
constexpr std::array<const char*, 7> kNames = {"stationary", "walker",      "walkOrIdle", "escaper",
                                               "attacker",   "staticBoxer", "gettingHit"};

}  // namespace

// `out` is written only on success; a failure returns false with the reason in `err`. For example,
// "escaper" matches index 3 and gives `Behavior::escaper`, while the number 7 is refused.
bool FieldTraits<Behavior>::fromValue(const Value& v, Behavior& out, std::string& err) {
    if (v.kind() == Value::Kind::String) {
        for (size_t i = 0; i < kNames.size(); ++i)
            if (v.asString() == kNames[i]) {
                out = static_cast<Behavior>(i);
                return true;
            }
        err = "unknown Behavior \"" + v.asString() +
              "\" (expected stationary, walker, walkOrIdle, escaper, attacker, staticBoxer or gettingHit)";
        return false;
    }
    if (v.kind() == Value::Kind::Int && v.asInt() >= 0 && v.asInt() < static_cast<int>(kNames.size())) {
        out = static_cast<Behavior>(v.asInt());
        return true;
    }
    err = "expected a Behavior (a name or a number 0 to 6), got " + v.toString();
    return false;
}

}  // namespace o17
