// SPDX-License-Identifier: MIT
// The mission kind as a scene value.
#include "missions/mission.h"

namespace o17 {
namespace {

// Reduces a scene value, int or name, to one index that a single range check accepts or refuses.
constexpr int kMissionKinds = 6;

}  // namespace

bool FieldTraits<Mission>::fromValue(const Value& v, Mission& out, std::string& err) {
    int index = -1;
    if (v.kind() == Value::Kind::Int) index = v.asInt();
    if (v.kind() == Value::Kind::String) {
        const std::string& s = v.asString();
        // "Mission3" has '3' at position 7, giving index 2; other text leaves -1 and is refused
        // below.
        if (s.size() == 8 && s.rfind("Mission", 0) == 0 && s[7] >= '1' && s[7] <= '6') index = s[7] - '1';
    }
    if (index < 0 || index >= kMissionKinds) {
        err = "expected a Mission (Mission1 .. Mission6 or 0 .. 5), got " + v.toString();
        return false;
    }
    out = static_cast<Mission>(index);
    return true;
}

}  // namespace o17
