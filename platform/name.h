// SPDX-License-Identifier: MIT
// Interned names: an operation, message or field name is turned into a small id once (when a type
// is bound or a scene is loaded) and compared as an integer from then on. Strings stay at the
// edges: scene files, scenarios, logs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace o17 {

class NameId {
public:
    /// The empty name (id 0): names nothing.
    NameId() = default;
    /// Interns `name` (the same text always gives the same id). Cheap after the first time, but
    /// still a hash lookup: keep the id rather than interning in a loop.
    explicit NameId(std::string_view name);

    uint32_t value() const { return id_; }
    bool empty() const { return id_ == 0; }
    /// The interned text; valid for the life of the program.
    const std::string& str() const;

    friend bool operator==(NameId a, NameId b) { return a.id_ == b.id_; }
    friend bool operator!=(NameId a, NameId b) { return a.id_ != b.id_; }

private:
    uint32_t id_ = 0;
};

}  // namespace o17

template <>
struct std::hash<o17::NameId> {
    size_t operator()(o17::NameId n) const noexcept { return n.value(); }
};
