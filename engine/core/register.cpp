// SPDX-License-Identifier: MIT
// Implements the registration of the core component types (behaviours, the cameras and the UI elements).
#include "platform/reflection.h"

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/ui.h"

namespace o17 {

void registerEngineTypes() {
    Registry& r = Registry::get();
    r.add<Component>("Component");
    r.add<Behaviour>("Behaviour");
    r.add<Camera>("Camera");
    r.add<RectTransform>("RectTransform");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<ModelPicture>("ModelPicture");
    r.add<Button>("Button");
    r.add<Caption>("Caption");
    r.add<ModalPanel>("ModalPanel");
    r.add<HiddenUnderModal>("HiddenUnderModal");
    r.add<CancelKey>("CancelKey");
    r.add<DefaultChoice>("DefaultChoice");
}

}  // namespace o17
