// SPDX-License-Identifier: MIT
// Engine-internal: finds the named parts of a model (by name, anywhere below its root object) and
// puts a pose on them. A part's rest position is the one it had when it was first found; poses
// give absolute local rotations and offsets from that rest position.
#pragma once

#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "platform/object.h"

#include <vector>

namespace o17::anim {

class PartBinder {
public:
    /// Puts the player's blended pose on the parts below `root` (nothing while it shows no clip).
    void show(GameObject& root, const ClipPlayer& player);
    void apply(GameObject& root, const Pose& pose);

private:
    struct Part {
        ObjectRef object;
        Vec3 rest{0, 0, 0};
    };
    /// The part of that id below `root` (found and remembered the first time), or null.
    GameObject* part(GameObject& root, PartId id);
    std::vector<Part> parts_;  ///< by part id
    Pose shown_;               ///< this frame's pose, its room kept from frame to frame
};

}  // namespace o17::anim
