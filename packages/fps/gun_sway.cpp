// SPDX-License-Identifier: MIT
// Implements GunSway (platform/fps_player.h): the weapon lagging behind the view when turning.
#include "platform/fps_player.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {

void GunSway::onUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    GameObject* playerObject = playerObj.assigned() ? playerObj.get() : findWithTag("Player");
    PlayerInput* in = playerObject ? playerObject->getComponent<PlayerInput>() : nullptr;
    if (in) in->poll();
    // The weapon trails the turn: a quick turn right leaves it pointing a little to the left.
    float goalSide = in ? math::clamp(-in->lookX * swayAmount, -maxSway, maxSway) : 0.0f;
    float goalRaise = in ? math::clamp(in->lookY * swayAmount, -maxSway, maxSway) : 0.0f;
    // The clamp keeps a long frame from overshooting: with swaySpeed 4, a frame of 0.5 s gives 2,
    // cut to 1, which lands exactly on the goal.
    float follow = math::clamp01(dt * swaySpeed);
    localSide = math::lerp(localSide, goalSide, follow);
    localRaise = math::lerp(localRaise, goalRaise, follow);
}

void GunSway::bind(TypeBuilder<GunSway>& t) {
    t.field("playerObj", &GunSway::playerObj)
        .field("swayAmount", &GunSway::swayAmount)
        .field("maxSway", &GunSway::maxSway)
        .field("swaySpeed", &GunSway::swaySpeed)
        .state("localSide", &GunSway::localSide)
        .state("localRaise", &GunSway::localRaise);
}

}  // namespace o17
