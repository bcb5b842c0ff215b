// SPDX-License-Identifier: MIT
// Implements PlayerCharacter (platform/fps_player.h): the player's third-person body.
#include "platform/fps_player.h"

namespace o17 {

void PlayerCharacter::onUpdate() {
    GameObject* body = model.get();
    const GameObject* look = lookObj.get();
    const LookController* controller = look ? look->getComponent<LookController>() : nullptr;
    if (!body || !controller) return;
    // The body is seen only from behind; in first person it would fill the view.
    if (body->activeSelf() != controller->thirdPerson) body->setActive(controller->thirdPerson);
}

void PlayerCharacter::bind(TypeBuilder<PlayerCharacter>& t) {
    t.field("model", &PlayerCharacter::model)
        .state("tpSwitchTime", &PlayerCharacter::tpSwitchTime)
        .field("lookObj", &PlayerCharacter::lookObj);
}

}  // namespace o17
