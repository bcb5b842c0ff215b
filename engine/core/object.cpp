// SPDX-License-Identifier: MIT
// Scene objects, components and transforms.
#include "platform/object.h"

#include "engine/core/layout_watch.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/reflection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace o17 {

// Implements scene objects, their components and the transform hierarchy. Changes to activity,
// components and parentage are handed to World, while a transform stores its local pose itself.
// World values are derived: a local setter that really changes something goes through moved, which
// marks the cached world values of the subtree stale and notes the object for the UI layout.
// workOutWorld later rebuilds a cache from the parent's, and the world-space setters convert to
// local values and end in the local ones.
GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

void GameObject::setActive(bool on) { World::get().setActive(*this, on); }

Component* GameObject::addComponent(const TypeInfo& type) { return World::get().addComponent(*this, type); }

// The first living component, in list order, whose type is or derives from the one asked for; null
// when there is none.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->alive() && c->type().isA(type)) return c.get();
    return nullptr;
}

// The flag goes on the topmost ancestor, so marking a child marks the tree it belongs to.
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

void Transform::setLocalPosition(const Vec3& p) {
    // An equal value leaves the caches valid and gives the layout nothing to do.
    if (p == localPosition_) return;
    localPosition_ = p;
    moved();
}

void Transform::setLocalRotation(const Quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    moved();
}

void Transform::setLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    moved();
}

void Transform::moved() {
    markStale();
    // Kept out of markStale, which returns early on a stale cache and also visits children; the
    // layout must hear of each change, and of this object alone.
    LayoutWatch::note(*owner_);
}

void Transform::markStale() {
    // A stale transform has only stale descendants, because working out a child first brings its
    // parent up to date. Stopping here therefore misses nothing and makes repeated moves cheap.
    if (cache_.stale) return;
    cache_.stale = true;
    for (GameObject* child : owner_->children_) child->transform_.markStale();
}

void Transform::workOutWorld() const {
    // Shared by all transforms, so each rebuild gets a number no other rebuild had.
    static uint64_t lastVersion = 0;
    WorldCache& c = cache_;
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        // Must come before the next two lines: worldMatrix refreshes the parent's cache, which
        // they read directly.
        c.matrix = p->worldMatrix() * local;
        c.worldRotation = p->cache_.worldRotation * localRotation_;
        // Multiplied per axis, without regard to rotation: parent (3, 3, 3) and local (2, 1, 1)
        // give (6, 3, 3).
        c.worldScale = p->cache_.worldScale * localScale_;
    } else {
        c.matrix = local;
        c.worldRotation = localRotation_;
        c.worldScale = localScale_;
    }
    c.version = ++lastVersion;
    c.stale = false;
}

Mat4 Transform::localToWorld() const { return worldMatrix(); }

// Needs the parent's matrix only. Under an unrotated parent at (10, 0, 0) with scale 2, local (1,
// 0, 0) is at (12, 0, 0).
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    worldMatrix();  // brings the cache up to date
    return cache_.worldRotation;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; normalising
    // stops rounding from building up over many calls.
    setLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(const Vec3& d) { setRotation(math::euler(d)); }
Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation); }
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(math::euler(d)); }

Vec3 Transform::lossyScale() const {
    // Called for its effect of refreshing the cache read next.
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
// Rotation only: unlike transformPoint, position and scale have no effect, so lengths are kept.
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace) setPosition(position() + delta);
    else setPosition(position() + transformDirection(delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat q = math::euler(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right (below) about the
    // object's own.
    if (worldSpace) setRotation(q * rotation());
    else setLocalRotation(glm::normalize(localRotation_ * q));
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 dir = worldPoint - position();
    // A point at the object's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::lookRotation(dir, up));
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }
// Null when out of range. Unlike find, it does not skip children that are no longer alive.
Transform* Transform::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &owner_->children()[static_cast<size_t>(i)]->transform();
}

// Walks down one name per slash, "Arm/Hand" being a child Arm and then its child Hand. The first
// living match is final: if a second Arm holds the Hand, the result is null. An empty path looks
// for a child with an empty name.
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
    // Both are read before the parent changes, since they are derived from it.
    Vec3 pos = position();
    Quat rot = rotation();
    World::get().setParent(*owner_, parent ? parent->gameObject() : nullptr);
    // Restores position and rotation but not scale, so the world size can differ under a scaled
    // parent.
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
