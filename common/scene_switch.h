// SPDX-License-Identifier: MIT
// Small steps the game-scene behaviours share: a panel or label the scene did not set is skipped.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

#include <string>

namespace o17 {

/// Switches a scene object on or off; nothing happens when the field is unset or the object gone.
inline void switchObject(const ObjectRef& object, bool on) {
    if (GameObject* go = object.get()) go->setActive(on);
}

/// Shows `text` in a label; nothing happens when the label is unset or gone.
inline void showText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace o17
