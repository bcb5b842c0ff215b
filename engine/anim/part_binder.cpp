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

PartBinder::Bound PartBinder::part(GameObject& root, const std::string& name, Parts::iterator& from) {
    // Poses and the bound parts are both in name order: the next part asked for is at or after
    // the last one found, so each lookup is a step or two instead of a search from the top.
    while (from != parts_.end() && from->first < name) ++from;
    if (from != parts_.end() && from->first == name) {
        if (GameObject* go = from->second.object.get()) return {go, &from->second};
        from = parts_.erase(from);  // the part was destroyed: look for a new one of that name
    }
    GameObject* go = findBelow(root, name);
    if (!go) return {};
    from = parts_.insert_or_assign(from, name, Part{go, go->transform().localPosition});
    return {go, &from->second};
}

void PartBinder::apply(GameObject& root, const Pose& pose) {
    Parts::iterator from = parts_.begin();
    for (const auto& [name, p] : pose) {
        Bound bound = part(root, name, from);
        if (!bound.object) continue;
        Transform& tr = bound.object->transform();
        tr.setLocalRotation(p.rotation);
        tr.setLocalPosition(bound.part->rest + p.offset);
    }
}

}  // namespace o17::anim
