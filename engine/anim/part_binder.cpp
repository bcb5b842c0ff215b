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

PartBinder::Part* PartBinder::part(GameObject& root, const std::string& name) {
    auto it = parts_.find(name);
    if (it != parts_.end()) {
        if (it->second.object.get()) return &it->second;
        parts_.erase(it);  // the part was destroyed: look for a new one of that name
    }
    GameObject* go = findBelow(root, name);
    if (!go) return nullptr;
    return &(parts_[name] = {go, go->transform().localPosition});
}

void PartBinder::apply(GameObject& root, const Pose& pose) {
    for (const auto& [name, p] : pose) {
        Part* bound = part(root, name);
        if (!bound) continue;
        Transform& tr = bound->object.get()->transform();
        tr.setLocalRotation(p.rotation);
        tr.setLocalPosition(bound->rest + p.offset);
    }
}

}  // namespace o17::anim
