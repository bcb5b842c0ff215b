// SPDX-License-Identifier: MIT
// Implements Caption (platform/ui.h): a text that shows its caption only while its label has words.
#include "platform/ui.h"

namespace o17 {

void Caption::onLateUpdate() {
    Text* own = getComponent<Text>();
    if (!own) return;
    const Text* shown = label.get();
    own->text = shown && !shown->text.empty() ? caption : "";
}

void Caption::bind(TypeBuilder<Caption>& t) { t.field("label", &Caption::label).field("caption", &Caption::caption); }

}  // namespace o17
