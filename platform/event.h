// SPDX-License-Identifier: MIT
// An event field: a list of calls that a scene wires to an operation, such as a button's on-click,
// a trigger zone's on-enter or a death's "MissionDone".
#pragma once

#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

struct EventCall {
    /// An object (the first of its behaviours that has the operation is called) or a component.
    Handle<Object> target;
    std::string op;
    std::vector<Value> args;
    NameId opId;  ///< `op`, interned when the event is read; empty: interned at the call
};

class Event {
public:
    std::vector<EventCall> calls;

    /// Makes every call in order; a target that is gone or lacks the operation is logged and skipped.
    void invoke() const;
    bool empty() const { return calls.empty(); }
};

/// In a scene file an event is a list of `{target: PATH, op: NAME, args: [...]}`; as a Value it is
/// a list of lists [target, "op", args...].
template <>
struct FieldTraits<Event> {
    static constexpr FieldKind kind = FieldKind::Event;
    static std::string typeName() { return "Event"; }
    static Value toValue(const Event& e);
    static bool fromValue(const Value& v, Event& out, std::string& err);
};

}  // namespace o17
