// SPDX-License-Identifier: MIT
// The START button of the briefing that holds a level at its start. Whatever runs a level for its
// figures (`--level N --stats`) presses it, as the bot does, or it measures a level that stands still.
#pragma once

#include "engine/core/subsystem.h"
#include "platform/ui.h"

namespace o17::app {

/// The START button while the briefing is up, else null.
Button* briefingStartButton();

/// Presses the briefing's START once, at the end of the first frame that shows it.
class BriefingStarter : public Subsystem {
public:
    void frameEnd() override;

private:
    bool pressed_ = false;
};

}  // namespace o17::app
