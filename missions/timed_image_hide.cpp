// SPDX-License-Identifier: MIT
// `textscript`: hides an image and its panel after a set time.
#include "missions/timed_image_hide.h"

#include "common/scene_switch.h"

namespace o17 {

void textscript::onUpdate() { startRoutine(hideLater()); }

Routine textscript::hideLater() {
    co_await wait(timew8);
    switchObject(txtimage, false);
    switchObject(parent, false);
}

void textscript::bind(TypeBuilder<textscript>& t) {
    t.field("txtimage", &textscript::txtimage).field("timew8", &textscript::timew8).field("parent", &textscript::parent);
}

}  // namespace o17
