// SPDX-License-Identifier: MIT
// Plugs the UI layout into the frame, headless and in the window alike: after the GUI pass every
// element is laid out and the UI objects' positions are synced; a newly loaded scene is laid out
// before its first on-start, with the players' options read afresh.
#pragma once

namespace o17 {

/// Adds the layout to the frame (once; later calls do nothing).
void installUiLayout();

}  // namespace o17
