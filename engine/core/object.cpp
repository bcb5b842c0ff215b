// Scene objects, components and transforms.
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/reflection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace o17 {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

void GameObject::setActive(bool on) { World::get().setActive(*this, on); }

Component* GameObject::addComponent(const TypeInfo& type) { return World::get().addComponent(*this, type); }

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->alive() && c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::markSurviveLoads() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->surviveLoads_ = true;
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::typeName() const { return type_->name; }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::compareTag(const std::string& t) const { return owner_->tag == t; }

// ---------------------------------------------------------------- transform

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }

const Mat4& Transform::worldMatrix() const {
    static uint64_t lastStamp = 0;
    const Transform* p = parent();
    const Mat4* parentMatrix = p ? &p->worldMatrix() : nullptr;
    const uint64_t parentStamp = p ? p->cache_.stamp : 0;
    WorldCache& c = cache_;
    if (c.stamp != 0 && c.parent == p && c.parentStamp == parentStamp && c.position == localPosition &&
        c.rotation == localRotation && c.scale == localScale)
        return c.matrix;
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                       glm::scale(Mat4(1.0f), localScale);
    c.matrix = parentMatrix ? *parentMatrix * local : local;
    c.worldRotation = p ? p->cache_.worldRotation * localRotation : localRotation;
    c.worldScale = p ? p->cache_.worldScale * localScale : localScale;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = p;
    c.parentStamp = parentStamp;
    c.stamp = ++lastStamp;
    return c.matrix;
}

Mat4 Transform::localToWorld() const { return worldMatrix(); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    worldMatrix();  // brings the cache up to date
    return cache_.worldRotation;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(const Vec3& d) { setRotation(math::euler(d)); }
Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation); }
void Transform::setLocalEulerAngles(const Vec3& d) { localRotation = math::euler(d); }

Vec3 Transform::lossyScale() const {
    worldMatrix();
    return cache_.worldScale;
}

Vec3 Transform::forward() const { return rotation() * math::kForward; }
Vec3 Transform::right() const { return rotation() * math::kRight; }
Vec3 Transform::up() const { return rotation() * math::kUp; }

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace) setPosition(position() + delta);
    else setPosition(position() + transformDirection(delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat q = math::euler(eulerDegrees);
    if (worldSpace) setRotation(q * rotation());
    else localRotation = glm::normalize(localRotation * q);
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 dir = worldPoint - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::lookRotation(dir, up));
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }
Transform* Transform::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &owner_->children()[static_cast<size_t>(i)]->transform();
}

Transform* Transform::find(const std::string& path) const {
    const GameObject* cur = owner_;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children())
            if (ch->alive() && ch->name == part) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur ? &const_cast<GameObject*>(cur)->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    Vec3 pos = position();
    Quat rot = rotation();
    World::get().setParent(*owner_, parent ? parent->gameObject() : nullptr);
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
    }
}

Transform* Transform::root() const {
    GameObject* g = owner_;
    while (g->parent()) g = g->parent();
    return &g->transform();
}

}  // namespace o17
