// SPDX-License-Identifier: MIT
// Implements the part binder: finds a model's named parts and puts a pose on them.
#include "engine/anim/part_binder.h"

namespace o17::anim {

namespace {

GameObject* findBelow(const GameObject& root, const std::string& name) {
    for (GameObject* child : root.children()) {
        if (!child->alive()) continue;
        if (child->name == name) return child;
        if (GameObject* deeper = findBelow(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

GameObject* PartBinder::part(GameObject& root, PartId id) {
    if (id >= parts_.size()) parts_.resize(id + 1u);
    Part& p = parts_[id];
    if (GameObject* go = p.object.get()) return go;
    // Not found yet, or destroyed: look for a part of that name.
    GameObject* go = findBelow(root, partName(id));
    if (go) p = Part{go, go->transform().localPosition};
    return go;
}

void PartBinder::apply(GameObject& root, const Pose& pose) {
    for (PartId id : pose) {
        GameObject* go = part(root, id);
        if (!go) continue;
        const PartPose& p = pose.at(id);
        Transform& tr = go->transform();
        tr.setLocalRotation(p.rotation);
        tr.setLocalPosition(parts_[id].rest + p.offset);
    }
}

void PartBinder::show(GameObject& root, const ClipPlayer& player) {
    player.pose(shown_);
    if (!shown_.empty()) apply(root, shown_);
}

}  // namespace o17::anim
