// SPDX-License-Identifier: MIT
// Implements the surface a round struck and its sound (packages/fps/hit_surface.h).
#include "packages/fps/hit_surface.h"

#include "packages/fps/hit_damage.h"
#include "platform/models.h"
#include "platform/render.h"
#include "platform/terrain.h"

#include <map>
#include <optional>

namespace o17::fps {

namespace {

using Surface = Effects::Surface;

/// A mesh renderer's own word for its surface, else what its mesh is made of.
std::optional<Surface> surfaceOfMesh(const MeshRenderer& r) {
    // The renderer's own word is looked up before the mesh name, so a "crate" mesh marked "metal"
    // counts as metal.
    static const std::map<std::string, Surface> named = {{"hard", Surface::Hard},   {"flesh", Surface::Flesh},
                                                         {"metal", Surface::Metal}, {"wood", Surface::Wood},
                                                         {"earth", Surface::Earth}};
    static const std::map<std::string, Surface> byMesh = {
        {"crate", Surface::Wood}, {"terrain", Surface::Earth}, {"plane", Surface::Earth},
        {"rock", Surface::Hard},  {"wall", Surface::Hard},
    };
    // A word that is not in the table is no error: the lookup moves on to the mesh name.
    if (auto it = named.find(r.surface); it != named.end()) return it->second;
    if (auto it = byMesh.find(r.mesh); it != byMesh.end()) return it->second;
    return std::nullopt;
}

// An unlisted kind gives nullopt rather than a default, which leaves the final fallback to
// surfaceOf.
std::optional<Surface> surfaceOfModel(const Model& m) {
    static const std::map<std::string, Surface> byKind = {
        {"car", Surface::Metal},  {"timebomb", Surface::Metal}, {"crate", Surface::Wood},
        {"wall", Surface::Hard},  {"soldier", Surface::Flesh},  {"zombie", Surface::Flesh},
    };
    if (auto it = byKind.find(m.kind); it != byKind.end()) return it->second;
    return std::nullopt;
}

}  // namespace

Surface surfaceOf(const Collider& collider) {
    // This test comes first, so anything with a live damage taker on it or above it is flesh,
    // whatever its mesh or model says.
    if (damageOwner(collider)) return Surface::Flesh;
    GameObject* go = collider.gameObject();
    if (go->getComponentInParent<Terrain>()) return Surface::Earth;
    // Just the collider's own object is asked for a renderer, while the model may sit on a parent.
    // Asking the renderer first lets a part differ from its whole: a "crate" mesh inside a "car"
    // model is wood, not metal.
    if (const auto* r = go->getComponent<MeshRenderer>())
        if (auto s = surfaceOfMesh(*r)) return *s;
    if (const auto* m = go->getComponentInParent<Model>())
        if (auto s = surfaceOfModel(*m)) return *s;
    return Surface::Hard;
}

const std::string& hitSoundOf(Surface surface) {
    // The table is static, so the returned reference stays valid after the call.
    static const std::map<Surface, std::string> clips = {{Surface::Hard, "bullet_hit"},
                                                         {Surface::Flesh, "bullet_hit_flesh"},
                                                         {Surface::Metal, "bullet_hit_metal"},
                                                         {Surface::Wood, "bullet_hit_wood"},
                                                         {Surface::Earth, "bullet_hit_earth"}};
    // at() throws for a surface without an entry, so a new Surface value needs a clip in this
    // table.
    return clips.at(surface);
}

}  // namespace o17::fps
