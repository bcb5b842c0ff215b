// Engine-internal: finds the named parts of a model (by name, anywhere below its root object) and
// puts a pose on them. A part's rest position is the one it had when it was first found; poses
// give absolute local rotations and offsets from that rest position.
#pragma once

#include "engine/anim/clip.h"
#include "platform/object.h"

#include <map>
#include <string>

namespace o17::anim {

class PartBinder {
public:
    void apply(GameObject& root, const Pose& pose);

private:
    struct Part {
        ObjectRef object;
        Vec3 rest{0, 0, 0};
    };
    using Parts = std::map<std::string, Part>;
    struct Bound {
        GameObject* object = nullptr;
        Part* part = nullptr;
    };
    /// The bound part of that name below `root` (found and remembered the first time), or none;
    /// `from` is where the search starts and is left at the part.
    Bound part(GameObject& root, const std::string& name, Parts::iterator& from);
    Parts parts_;
};

}  // namespace o17::anim
