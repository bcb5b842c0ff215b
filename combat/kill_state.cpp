// SPDX-License-Identifier: MIT
// The sniper target's kill state as a scene value.
#include "combat/kill_state.h"

namespace o17 {

// Converts a scene value to a `KillState` by exact, case-sensitive name or by integer, writing
// `out` only on success and `err` only on failure.
bool FieldTraits<KillState>::fromValue(const Value& v, KillState& out, std::string& err) {
    if (v.kind() == Value::Kind::String) {
        if (v.asString() == "dontKillMe" || v.asString() == "killMe") {
            out = v.asString() == "killMe" ? KillState::killMe : KillState::dontKillMe;
            return true;
        }
        // Text never reaches the number test, so the string "1" is rejected here.
        err = "unknown KillState \"" + v.asString() + "\" (expected dontKillMe or killMe)";
        return false;
    }
    if (v.kind() == Value::Kind::Int && (v.asInt() == 0 || v.asInt() == 1)) {
        // The range test above ensures that the cast yields a named state.
        out = static_cast<KillState>(v.asInt());
        return true;
    }
    err = "expected a KillState (dontKillMe, killMe, 0 or 1), got " + v.toString();
    return false;
}

}  // namespace o17
