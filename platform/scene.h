// SPDX-License-Identifier: MIT
// Scenes and scene-object queries. Lookups by name, tag and type see only objects that are active
// in the hierarchy. Destruction is deferred to the end of the frame; the object reads as gone at once.
#pragma once

#include "platform/object.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

namespace SceneManager {
/// Asks for the scene `name` to replace the current one at the end of this frame; every object
/// but those marked to survive loads is destroyed. An unknown or broken scene is reported and the
/// current scene keeps running.
void load(const std::string& name);
/// Name of the scene loaded last ("" before the first).
const std::string& current();
}  // namespace SceneManager

/// A new empty root object in the current scene (active).
GameObject* createObject(const std::string& name);
/// Deep copy of `original` (a template or a live object) with components and field values;
/// references into the copied tree point at the copies. The copy is placed at the given pose
/// (world space) under `parent` (null: a scene root) and starts active when the original is.
GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
/// Destroys the object (with its subtree) or a component at the end of the frame, or `delay`
/// game seconds later.
void destroy(Object* target, float delay = 0.0f);

/// The first active object with this name (a "a/b" path walks children from a root).
GameObject* findObject(const std::string& name);
GameObject* findWithTag(const std::string& tag);
std::vector<GameObject*> findAllWithTag(const std::string& tag);
/// Template objects of the current scene by name (inactive, outside the hierarchy).
GameObject* findTemplate(const std::string& name);

/// First component of T on an active object, in scene order.
Component* findComponentOfType(const TypeInfo& type, bool includeInactive = false);
std::vector<Component*> findComponentsOfType(const TypeInfo& type, bool includeInactive = false);
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return static_cast<T*>(findComponentOfType(typeOf(typeid(T)), includeInactive));
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : findComponentsOfType(typeOf(typeid(T)), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
}

/// The root objects of the current scene, in scene order (survivors first).
std::vector<GameObject*> sceneRoots();

}  // namespace o17
