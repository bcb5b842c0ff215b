// SPDX-License-Identifier: MIT
// Scene objects, components and the generational handles that reach them across frames.
// A destroyed object reads as "not alive" at once; a handle to it resolves to null.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace o17 {

class TypeInfo;
class GameObject;
class Component;

/// Base of everything a handle can reach: scene objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False from the moment the object is destroyed (destruction itself is deferred to frame end).
    bool alive() const { return alive_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return gen_; }

private:
    friend class World;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    bool alive_ = true;
};

/// Resolves a slot to its object when the generation still matches; engine-owned table.
Object* resolveHandle(uint32_t slot, uint32_t generation);

namespace detail {
/// A null or stale handle was dereferenced: a programmer error at `caller` (the code address the
/// dereference was made from). A debug or sanitizer build stops there; a release build logs it once
/// for that place and goes on with the returned stand-in: a detached object of the type that no
/// scene holds (null only for a type that cannot be made).
Object* missedHandle(const std::type_info& type, bool assigned, const void* caller);
}  // namespace detail

/// A weak, generational reference to an object or component of type T.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* p) {  // NOLINT: implicit from a pointer, like a reference field assignment
        if (p) {
            slot_ = p->slot();
            gen_ = p->generation();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    /// The object, or null when unset, destroyed or marked for destruction.
    T* get() const {
        Object* o = slot_ ? resolveHandle(slot_, gen_) : nullptr;
        return (o && o->alive()) ? static_cast<T*>(o) : nullptr;
    }
    /// The object; a null or stale handle here is a programmer error (see `detail::missedHandle`).
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    bool operator!=(const Handle& o) const { return !(*this == o); }
    /// True when a target was ever assigned (even if it is gone now).
    bool assigned() const { return slot_ != 0; }

private:
    T* live() const {
        if (T* p = get()) [[likely]]
            return p;
        return missed();
    }
    // Not inlined, so the address it returns to is in the function that dereferenced the handle.
    [[gnu::noinline, gnu::cold]] T* missed() const {
        return static_cast<T*>(detail::missedHandle(typeid(T), assigned(), __builtin_return_address(0)));
    }

    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

using ObjectRef = Handle<GameObject>;

/// Position, rotation and scale of a scene object relative to its parent.
class Transform {
    /// The world matrix with the world rotation and scale, as last worked out. A stale cache is
    /// worked out again when read; a transform is marked stale with its whole subtree when its local
    /// pose or its parent changes, so a transform whose cache stands has standing ancestors too and
    /// a hierarchy that does not move reads its matrices at the cost of a flag.
    struct WorldCache {
        uint64_t version = 0;  ///< new (program-wide) each time the matrix is worked out
        bool stale = true;
        Mat4 matrix{1.0f};
        Quat worldRotation{1, 0, 0, 0};
        Vec3 worldScale{1, 1, 1};
    };
    // First in the transform, so the flag that a check of a still one reads shares a cache line
    // with the start of its object.
    mutable WorldCache cache_;
    // The local pose; declared before the read-only views below, which bind to it.
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The local pose, read like fields. It is written through the setters, which tell the world
    /// matrices below this transform and the UI layout that it moved (a write of the same value
    /// tells nobody).
    const Vec3& localPosition = localPosition_;
    const Quat& localRotation = localRotation_;
    const Vec3& localScale = localScale_;
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    /// Euler angles in degrees of the world rotation.
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);
    /// World scale (product of the chain's scales, ignoring rotation skew).
    Vec3 lossyScale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    /// Local point to world space, and back.
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    /// Local direction to world space (rotation only), and back.
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 inverseTransformDirection(const Vec3& world) const;
    void translate(const Vec3& delta, bool worldSpace = false);
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);
    /// World matrix.
    Mat4 localToWorld() const;
    /// Changes whenever the world pose may have changed (this transform, an ancestor or the parent
    /// changed), so a reader that keeps what it built from the pose can tell when to build it again.
    uint64_t worldVersion() const {
        if (cache_.stale) workOutWorld();
        return cache_.version;
    }

    int childCount() const;
    Transform* child(int i) const;
    /// Child by name, or by a path "a/b/c" of child names; null when absent.
    Transform* find(const std::string& path) const;
    /// Re-parents the owner (null: to the scene root), keeping the world pose when asked.
    void setParent(Transform* parent, bool keepWorldPose = true);
    /// The topmost ancestor (itself for a root).
    Transform* root() const;

private:
    friend class World;
    friend class LayoutWatch;
    const Mat4& worldMatrix() const {
        if (cache_.stale) workOutWorld();
        return cache_.matrix;
    }
    void workOutWorld() const;
    /// The local pose changed: the subtree's world matrices are stale and the UI layout is told.
    void moved();
    /// Marks this transform and everything below it stale (a stale transform's subtree already is).
    void markStale();

    GameObject* owner_;
    bool layoutWatched_ = false;  ///< the UI layout lays this object out and is told when it moves
    bool layoutNoted_ = false;    ///< on the layout's change list since it last took it
};

/// A component attached to a scene object; the base of everything that sits on objects.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;
    /// Name of the owner object (convenient for logs).
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& tag) const;

    template <class T>
    T* getComponent() const;

    /// Engine lifecycle hooks. on create: first activation; on enable/disable: hierarchy activation
    /// (and the enabled flag for behaviours); on destroy: before the component is freed.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// After an instantiation has copied the reflected fields from `original`: copy any other state
    /// the copy needs (built meshes, triangle lists). Runs before the copy's on-create.
    virtual void copyFrom(const Component& original) { (void)original; }

private:
    friend class World;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool created_ = false;
    bool enabledCalled_ = false;
};

/// A named, tagged scene object with a transform, components and children.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches this object on or off; hooks of the subtree run as the hierarchy state changes.
    void setActive(bool on);
    bool compareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First component of type T (or derived), else null. Destroyed components are skipped.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object's first T, else the first among its descendants (depth first).
    /// Inactive descendants are included only when `includeInactive` is true.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (includeInactive || ch->activeInHierarchy())
                if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// Adds a component of a registered type at run time; its hooks run as for a loaded one.
    template <class T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);
    /// First component whose type is `type` or derives from it.
    Component* getComponent(const TypeInfo& type) const;

    /// Survive scene loads (only meaningful on root objects; children go with their root).
    void markSurviveLoads();
    bool survivesLoads() const { return surviveLoads_; }

private:
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* ch : children_)
            if (includeInactive || ch->activeInHierarchy()) ch->collectInChildren<T>(out, includeInactive);
    }

    friend class World;
    friend class Transform;
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool surviveLoads_ = false;
    bool inScene_ = false;
};

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

const TypeInfo& typeOf(const std::type_info& t);

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(typeOf(typeid(T))));
}

}  // namespace o17
