#include "engine/ui_draw/controls_help.h"
#include "engine/ui_draw/options_panel.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/scene_events.h"
#include "platform/touch_control.h"
#include "platform/ui.h"

namespace o17 {

void registerEngineTypes() {
    Registry& r = Registry::get();
    r.add<Component>("Component");
    r.add<Behaviour>("Behaviour");
    r.add<RectTransform>("RectTransform");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<TouchControl>("TouchControl");
    r.add<OptionsPanel>("OptionsPanel");
    r.add<ControlsHelp>("ControlsHelp");
    r.add<TriggerZone>("TriggerZone");
    r.add<UseTarget>("UseTarget");
    r.add<ControlEvents>("ControlEvents");
}

}  // namespace o17
