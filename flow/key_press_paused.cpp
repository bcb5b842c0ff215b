// SPDX-License-Identifier: MIT
// The number keys that change the time scale.
#include "flow/key_press_paused.h"

#include "platform/input.h"
#include "platform/time.h"

#include <utility>

namespace o17 {

void KeyPressPaused::onUpdate() {
    // In this order: when several keys go down in one frame, the first one wins.
    const std::pair<const std::string*, float> keys[] = {
        {&motionSlow0, 0.0f}, {&motionSlow1, 0.05f}, {&motionMedium, 0.3f}, {&motionFast, 1.0f}};
    for (const auto& [key, scale] : keys) {
        if (Input::getKeyDown(*key)) {
            Time::setTimeScale(scale);
            return;
        }
    }
}

void KeyPressPaused::bind(TypeBuilder<KeyPressPaused>& t) {
    t.field("motionSlow0", &KeyPressPaused::motionSlow0)
        .field("motionSlow1", &KeyPressPaused::motionSlow1)
        .field("motionMedium", &KeyPressPaused::motionMedium)
        .field("motionFast", &KeyPressPaused::motionFast);
}

}  // namespace o17
