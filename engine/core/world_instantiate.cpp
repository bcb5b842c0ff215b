// SPDX-License-Identifier: MIT
// Instantiation: copies a template or a live object with its tree, components and field values;
// references inside the copied tree point at the copies.
#include "engine/core/world.h"

#include "platform/log.h"

#include <functional>

namespace o17 {

GameObject* World::cloneTree(const GameObject& original) {
    // Objects and components first, recording which copy stands for which original, so that
    // the fields copied afterwards can point their references into the copy.
    std::unordered_map<const Object*, Object*> remap;
    std::vector<std::pair<const Component*, Component*>> components;
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& src, GameObject* parent) {
        GameObject* dst = create(src.name, false);
        dst->tag = src.tag;
        dst->layer = src.layer;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.setLocalPosition(src.transform_.localPosition);
        dst->transform_.setLocalRotation(src.transform_.localRotation);
        dst->transform_.setLocalScale(src.transform_.localScale);
        if (parent) {
            dst->parent_ = parent;
            parent->children_.push_back(dst);
        }
        remap[&src] = dst;
        for (auto& c : src.components_) {
            if (!c->alive()) continue;
            std::unique_ptr<Component> cc = c->type_->create();
            cc->owner_ = dst;
            cc->type_ = c->type_;
            remap[c.get()] = cc.get();
            components.push_back({c.get(), cc.get()});
            joinTypedLists(*cc);
            dst->components_.push_back(std::move(cc));
        }
        for (GameObject* ch : src.children_)
            if (ch->alive()) copy(*ch, dst);
        return dst;
    };
    GameObject* root = copy(original, nullptr);
    for (auto& [from, to] : components) {
        copyFields(*from, *to, remap);
        if (auto* b = dynamic_cast<const Behaviour*>(from)) static_cast<Behaviour&>(*to).enabled_ = b->enabled_;
        to->copyFrom(*from);
    }
    return root;
}

namespace {
Value remapValue(const Value& v, const std::unordered_map<const Object*, Object*>& remap) {
    if (v.kind() == Value::Kind::Ref) {
        auto it = remap.find(v.asRef());
        return it == remap.end() ? v : Value::ref(it->second);
    }
    if (v.kind() == Value::Kind::List) {
        std::vector<Value> items;
        items.reserve(v.asList().size());
        for (const Value& x : v.asList()) items.push_back(remapValue(x, remap));
        return Value::list(std::move(items));
    }
    return v;
}
}  // namespace

void World::copyFields(const Component& from, Component& to,
                       const std::unordered_map<const Object*, Object*>& remap) const {
    for (const FieldInfo* f : from.type_->allFields()) {
        if (f->isStatic) continue;
        std::string err;
        if (!f->set(to, remapValue(f->get(from), remap), err))
            Debug::error("instantiate: " + from.type_->name + "." + f->name + ": " + err);
    }
}

GameObject* World::instantiate(const GameObject& original, Transform* parent, bool keepPose, const Vec3& pos,
                               const Quat& rot) {
    GameObject* copy = cloneTree(original);
    if (parent) {
        copy->parent_ = parent->gameObject();
        copy->transform_.markStale();
        parent->gameObject()->children_.push_back(copy);
    }
    if (!keepPose) {
        copy->transform_.setPosition(pos);
        copy->transform_.setRotation(rot);
    } else {
        // The copy keeps the original's world pose, also when the original is a child and the copy a root.
        copy->transform_.setPosition(original.transform().position());
        copy->transform_.setRotation(original.transform().rotation());
    }
    bool parentInScene = !parent || parent->gameObject()->inScene_;
    if (parentInScene) enterScene(*copy);
    return copy;
}

}  // namespace o17
