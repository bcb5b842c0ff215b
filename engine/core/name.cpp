// SPDX-License-Identifier: MIT
// Implements NameId (platform/name.h): interned names compared as numbers.
#include "platform/name.h"

#include <deque>
#include <unordered_map>

namespace o17 {
namespace {

/// Every name interned so far; a deque keeps each text where it is while the table grows.
struct NameTable {
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, uint32_t> ids{{texts.front(), 0}};
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

NameId::NameId(std::string_view name) {
    NameTable& t = table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<uint32_t>(t.texts.size());
    t.texts.emplace_back(name);
    t.ids.emplace(t.texts.back(), id_);
}

const std::string& NameId::str() const { return table().texts[id_]; }

}  // namespace o17
