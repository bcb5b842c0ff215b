// SPDX-License-Identifier: MIT
// Registers the touch-control layout's types.
#include "controls/register_types.h"

#include "controls/control_drag.h"
#include "controls/control_layout_reset.h"
#include "platform/reflection.h"

#include <utility>

namespace o17 {
namespace {

// Turns each row index of `kControlLayouts` into two registered types, under the names
// `typeName()` builds: index 0 gives Fire_Drag and Fire_Drop.
template <size_t... I>
void registerLayoutPairs(Registry& r, std::index_sequence<I...>) {
    (r.add<ControlDrag<I>>(ControlDrag<I>::typeName()), ...);
    (r.add<ControlDrop<I>>(ControlDrop<I>::typeName()), ...);
}

}  // namespace

void registerControlsTypes() {
    Registry& r = Registry::get();
    r.add<ControlPlacement>("ControlPlacement");
    // The table's size sets the sequence, 0 to 10 for eleven rows, so an added row is registered
    // too.
    registerLayoutPairs(r, std::make_index_sequence<kControlLayouts.size()>{});
    r.add<ControlLayoutReset>("ControlLayoutReset");
}

}  // namespace o17
