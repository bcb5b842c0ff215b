// SPDX-License-Identifier: MIT
// Implements ActiveStateText (platform/scene_events.h): a label saying whether another object is on.
#include "platform/scene_events.h"

#include "platform/ui.h"

namespace o17 {

void ActiveStateText::onUpdate() {
    Text* label = gameObject()->getComponent<Text>();
    if (!label) return;
    GameObject* go = watched.get();
    const std::string& text = go && go->activeInHierarchy() ? activeText : inactiveText;
    if (label->text != text) label->text = text;
}

void ActiveStateText::bind(TypeBuilder<ActiveStateText>& t) {
    t.field("watched", &ActiveStateText::watched)
        .field("activeText", &ActiveStateText::activeText)
        .field("inactiveText", &ActiveStateText::inactiveText);
}

}  // namespace o17
