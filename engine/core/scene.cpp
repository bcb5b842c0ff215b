// SPDX-License-Identifier: MIT
// Implements the scene calls of platform/scene.h over the world: loading a scene, making, copying
// and destroying objects, and the lookups by name, path, tag and type.
#include "platform/scene.h"

#include "engine/core/scene_paths.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace o17 {

namespace SceneManager {
void load(const std::string& name) { World::get().requestLoad(name); }
const std::string& current() { return World::get().currentScene(); }
}  // namespace SceneManager

GameObject* createObject(const std::string& name) { return World::get().create(name, true); }

GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return World::get().instantiate(original, parent, false, position, rotation);
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return World::get().instantiate(original, parent, true, {}, {});
}

void destroy(Object* target, float delay) { World::get().destroy(target, delay); }

namespace {
/// Depth-first walk over the scene in order; `fn` returns true to stop.
bool walk(GameObject* go, bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    if (!go->alive() || (!includeInactive && !go->activeInHierarchy())) return false;
    if (fn(go)) return true;
    for (size_t i = 0; i < go->children().size(); ++i)
        if (walk(go->children()[i], includeInactive, fn)) return true;
    return false;
}
bool walkScene(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    std::vector<GameObject*> roots = World::get().roots();
    for (GameObject* r : roots)
        if (walk(r, includeInactive, fn)) return true;
    return false;
}
}  // namespace

GameObject* findObject(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return findByPath(name, World::get().roots(),
                          [](const GameObject& g) { return g.alive() && g.activeInHierarchy(); });
    GameObject* found = nullptr;
    walkScene(false, [&](GameObject* g) { return g->name == name ? (found = g, true) : false; });
    return found;
}

GameObject* findWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    walkScene(false, [&](GameObject* g) { return g->tag == tag ? (found = g, true) : false; });
    return found;
}

std::vector<GameObject*> findAllWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    walkScene(false, [&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
        return false;
    });
    return out;
}

GameObject* findTemplate(const std::string& name) {
    for (GameObject* t : World::get().templates())
        if (t->alive() && t->name == name) return t;
    return nullptr;
}

namespace {
/// Where objects sit among their siblings, for one lookup: the first question about a sibling list
/// is answered by a search, the next ones by an index made then, so placing many objects under one
/// parent (or among many roots) stays linear.
class SiblingPlaces {
public:
    static constexpr size_t kNowhere = SIZE_MAX;
    size_t of(const GameObject* go, const std::vector<GameObject*>& siblings) {
        auto [list, first] = lists_.try_emplace(&siblings);
        if (first) {
            auto it = std::find(siblings.begin(), siblings.end(), go);
            return it == siblings.end() ? kNowhere : static_cast<size_t>(it - siblings.begin());
        }
        if (list->second.empty())
            for (size_t i = 0; i < siblings.size(); ++i) list->second.emplace(siblings[i], i);
        auto found = list->second.find(go);
        return found == list->second.end() ? kNowhere : found->second;
    }

private:
    std::unordered_map<const std::vector<GameObject*>*, std::unordered_map<const GameObject*, size_t>> lists_;
};

/// Where a scene walk meets `go`: its index among its siblings at each level, root first. Empty
/// when the walk never gets there: a dead or staged object, a template, or (unless
/// `includeInactive`) an inactive one.
std::vector<size_t> walkPlace(const GameObject& go, bool includeInactive, SiblingPlaces& places) {
    if (!includeInactive && !go.activeInHierarchy()) return {};
    std::vector<size_t> place;
    const GameObject* at = &go;
    for (; at->parent(); at = at->parent()) {
        if (!at->alive()) return {};
        place.push_back(places.of(at, at->parent()->children()));
    }
    const size_t root = places.of(at, World::get().roots());
    if (!at->alive() || root == SiblingPlaces::kNowhere) return {};
    place.push_back(root);
    std::reverse(place.begin(), place.end());
    return place;
}

/// A component with its place in a scene walk.
struct Placed {
    std::vector<size_t> place;
    Component* component;
};

/// The living components of `type` a scene walk would find, with their places, read from the
/// world's typed list: finding them costs a look at each component of the type, not a walk over
/// the whole scene. In the order the components were made.
std::vector<Placed> placedComponents(const TypeInfo& type, bool includeInactive) {
    std::vector<Placed> found;
    SiblingPlaces places;
    for (Component* c : World::get().componentsOf(type)) {
        if (!c->alive()) continue;
        std::vector<size_t> place = walkPlace(*c->gameObject(), includeInactive, places);
        if (!place.empty()) found.push_back({std::move(place), c});
    }
    return found;
}

bool walkedBefore(const Placed& a, const Placed& b) { return a.place < b.place; }
}  // namespace

Component* findComponentOfType(const TypeInfo& type, bool includeInactive) {
    std::vector<Placed> found = placedComponents(type, includeInactive);
    // The first of the smallest: of one object's components, the one it holds first.
    auto first = std::min_element(found.begin(), found.end(), walkedBefore);
    return first == found.end() ? nullptr : first->component;
}

std::vector<Component*> findComponentsOfType(const TypeInfo& type, bool includeInactive) {
    std::vector<Placed> found = placedComponents(type, includeInactive);
    // Stable: the components of one object keep their order on it.
    std::stable_sort(found.begin(), found.end(), walkedBefore);
    std::vector<Component*> out;
    out.reserve(found.size());
    for (const Placed& f : found) out.push_back(f.component);
    return out;
}

std::vector<GameObject*> sceneRoots() { return World::get().roots(); }

}  // namespace o17
