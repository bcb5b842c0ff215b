// SPDX-License-Identifier: MIT
// Engine-internal: one value of the settings store and the pending changes of a frame.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace o17 {

/// A stored value keeps the type it was written with; a read of another type sees no value.
using StoredValue = std::variant<int, float, std::string>;
using StoredValues = std::unordered_map<std::string, StoredValue>;

/// What a commit has to write: an optional wipe first, then every key changed since (no value = deleted).
struct StoreChanges {
    bool eraseAll = false;
    std::unordered_map<std::string, std::optional<StoredValue>> keys;

    bool empty() const { return !eraseAll && keys.empty(); }
};

}  // namespace o17
