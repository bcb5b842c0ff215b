// SPDX-License-Identifier: MIT
// The death zone's trigger.
#include "flow/gameover.h"

#include "common/level_session.h"
#include "platform/physics.h"

namespace o17 {

void gameover::onTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    if (!entering || !entering->compareTag("Player")) return;
    level_session::lose(level_session::kFell);
}

}  // namespace o17
