// SPDX-License-Identifier: MIT
// The one log line of a step skipped for a missing scene reference.
#include "combat/missing_reference.h"

#include "platform/log.h"

#include <algorithm>

namespace o17 {

void MissingReferenceLog::report(const Component& owner, const std::string& what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    Debug::error(owner.typeName() + " on " + owner.name() + ": no " + what + "; that step is skipped");
}

}  // namespace o17
