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

GameObject* PartBinder::part(GameObject& root, const std::string& name) {
    auto it = parts_.find(name);
    if (it != parts_.end()) {
        if (GameObject* go = it->second.object.get()) return go;
        parts_.erase(it);  // the part was destroyed: look for a new one of that name
    }
    GameObject* go = findBelow(root, name);
    if (go) parts_[name] = {go, go->transform().localPosition};
    return go;
}

void PartBinder::apply(GameObject& root, const Pose& pose) {
    for (const auto& [name, p] : pose) {
        GameObject* go = part(root, name);
        if (!go) continue;
        go->transform().setLocalRotation(p.rotation);
        go->transform().setLocalPosition(parts_[name].rest + p.offset);
    }
}

}  // namespace o17::anim
