// SPDX-License-Identifier: MIT
// Implements the version label: a text naming the game's version as the build gives it.
#include "engine/ui_draw/version_label.h"

#include "platform/config.h"
#include "platform/ui.h"

namespace o17 {

void VersionLabel::onStart() {
    if (Text* text = getComponent<Text>()) text->text = std::string("Version ") + Config::version();
}

void VersionLabel::bind(TypeBuilder<VersionLabel>&) {}

}  // namespace o17
