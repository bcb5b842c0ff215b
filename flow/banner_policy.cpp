// SPDX-License-Identifier: MIT
// The privacy banner's flag at its start.
#include "flow/banner_policy.h"

#include "common/stored_keys.h"
#include "platform/store.h"

namespace o17 {

void bannerPolicy::onStart() { Store::setInt(keys::kNotAccepted, 0); }

}  // namespace o17
