// SPDX-License-Identifier: MIT
// A death zone: the player entering its trigger loses the level.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class gameover : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace o17
