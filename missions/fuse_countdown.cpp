// SPDX-License-Identifier: MIT
// FuseCountdown: the seconds left on a planted bomb's fuse.
#include "missions/fuse_countdown.h"

#include "common/scene_switch.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace o17 {

void FuseCountdown::onEnable() { startedAt = Time::time(); }

void FuseCountdown::onUpdate() {
    int left = static_cast<int>(std::ceil(std::max(0.0f, seconds - (Time::time() - startedAt))));
    // At 0 the bomb has gone off: the blast says the rest.
    showText(label, left > 0 ? "BOMB " + std::to_string(left) : std::string());
    if (left == 0) showText(warning, std::string());
}

void FuseCountdown::bind(TypeBuilder<FuseCountdown>& t) {
    t.field("label", &FuseCountdown::label)
        .field("warning", &FuseCountdown::warning)
        .field("seconds", &FuseCountdown::seconds)
        .field("startedAt", &FuseCountdown::startedAt);
}

}  // namespace o17
