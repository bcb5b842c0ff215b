// SPDX-License-Identifier: MIT
// Implements WorldRecenter (platform/fps_player.h): scene roots shifted back when the player wanders far.
#include "platform/fps_player.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {

void WorldRecenter::onUpdate() {
    Vec3 at = transform().position();
    Vec3 shift(at.x, 0, at.z);
    if (!(threshold > 0.0f) || math::length(shift) <= threshold) return;
    // Everything of the level moves together; objects kept across scene loads are not part of it.
    for (GameObject* root : sceneRoots())
        if (!root->survivesLoads()) root->transform().setPosition(root->transform().position() - shift);
    Physics::syncTransforms();
    recenterTime = Time::time();
}

void WorldRecenter::bind(TypeBuilder<WorldRecenter>& t) {
    t.field("threshold", &WorldRecenter::threshold).state("recenterTime", &WorldRecenter::recenterTime);
}

}  // namespace o17
