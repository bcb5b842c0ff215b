// SPDX-License-Identifier: MIT
// The hit receiver on parts that only react to a sniper bullet: the hit sound and the impact.
#pragma once

#include "platform/bullet_camera.h"

namespace o17 {

class Hit_Normal : public HitReceiver {
public:
    using Base = HitReceiver;
};

}  // namespace o17
