// SPDX-License-Identifier: MIT
#include "engine/ui_draw/version_label.h"

#include "platform/config.h"
#include "platform/ui.h"

namespace o17 {

void VersionLabel::onStart() {
    if (Text* text = getComponent<Text>()) text->text = std::string("Version ") + Config::version();
}

void VersionLabel::bind(TypeBuilder<VersionLabel>&) {}

}  // namespace o17
