// SPDX-License-Identifier: MIT
// Implements the registration of the settings and help panel types.
#include "engine/ui_draw/register.h"

#include "engine/ui_draw/controls_help.h"
#include "engine/ui_draw/language_choice.h"
#include "engine/ui_draw/options_panel.h"
#include "engine/ui_draw/version_label.h"
#include "platform/hud.h"
#include "platform/reflection.h"

namespace o17 {

void registerUiDrawTypes() {
    Registry& r = Registry::get();
    r.add<OptionsPanel>("OptionsPanel");
    r.add<ControlsHelp>("ControlsHelp");
    r.add<HudOverlay>("HudOverlay");
    r.add<LanguageChoice>("LanguageChoice");
    r.add<VersionLabel>("VersionLabel");
}

}  // namespace o17
