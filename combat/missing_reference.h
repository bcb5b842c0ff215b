// SPDX-License-Identifier: MIT
// The one log line of a step skipped because the scene left out something the step needs (a
// target, a template, a list entry): logged once per thing and component, not in every frame.
#pragma once

#include "platform/object.h"

#include <string>
#include <vector>

namespace o17 {

class MissingReferenceLog {
public:
    /// "error: TYPE on OBJECT: no WHAT; that step is skipped", the first time for this `what`.
    void report(const Component& owner, const std::string& what);

private:
    std::vector<std::string> reported_;
};

}  // namespace o17
