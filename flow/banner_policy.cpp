/*
 * Writes 0 under `kNotAccepted` when it starts, replacing an earlier value.
 */
#include "flow/banner_policy.h"

#include "flow/stored_keys.h"
#include "platform/store.h"

namespace o17 {

void bannerPolicy::onStart() { Store::setInt(keys::kNotAccepted, 0); }

}  // namespace o17
