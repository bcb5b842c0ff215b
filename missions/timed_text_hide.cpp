// SPDX-License-Identifier: MIT
// `textoffscript`: hides a text 0.8 s after it starts.
#include "missions/timed_text_hide.h"

#include "common/scene_switch.h"

namespace o17 {

void textoffscript::onStart() { startRoutine(hideLater()); }

Routine textoffscript::hideLater() {
    co_await wait(kShownFor);
    switchObject(txt, false);
}

void textoffscript::bind(TypeBuilder<textoffscript>& t) { t.field("txt", &textoffscript::txt); }

}  // namespace o17
