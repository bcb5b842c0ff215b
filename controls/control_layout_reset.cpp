// SPDX-License-Identifier: MIT
// The customisation panel's reset-layout button.
#include "controls/control_layout_reset.h"

#include "controls/control_placement.h"

namespace o17 {

void ControlLayoutReset::ResetLayout() { ControlPlacement::resetLayout(); }

void ControlLayoutReset::bind(TypeBuilder<ControlLayoutReset>& t) { t.op("ResetLayout", &ControlLayoutReset::ResetLayout); }

}  // namespace o17
