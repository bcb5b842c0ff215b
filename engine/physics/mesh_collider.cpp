// SPDX-License-Identifier: MIT
// Implements MeshCollider (platform/physics.h): a collider made from a named procedural mesh.
#include "platform/physics.h"

#include "engine/physics/physics_system.h"
#include "platform/log.h"
#include "platform/value.h"

#include <set>

namespace o17 {

// Holds the triangles of a mesh collider, either given by code or found by name. setTriangles
// copies the usable triangles into a new mesh, and triangles() returns that mesh first, else asks
// the physics system for the named one. A new mesh is made each time, so the next sync sees
// another pointer and rebuilds the shape.
void MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = std::move(vertices);
    const int count = static_cast<int>(mesh->vertices.size());
    size_t dropped = 0;
    // Stops before a trailing partial triangle: 7 indices give triangles at 0 and 3, and the last
    // index is left over.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    if (dropped || indices.size() % 3)
        Debug::error("MeshCollider on " + scenePath(gameObject()) + ": " + std::to_string(dropped) +
                     " triangle(s) with indices outside the " + std::to_string(count) + " vertices dropped" +
                     (indices.size() % 3 ? ", and a trailing partial triangle" : ""));
    given_ = std::move(mesh);
}

std::shared_ptr<const TriangleMesh> MeshCollider::triangles() const {
    if (given_) return given_;
    if (mesh.empty()) return nullptr;
    auto found = PhysicsSystem::get().findMesh(mesh);
    if (!found) {
        // Reported once per name: the collider is left without a shape.
        static std::set<std::string> reported;
        if (reported.insert(mesh).second)
            Debug::error("MeshCollider on " + scenePath(gameObject()) + ": mesh: unknown mesh \"" + mesh + "\"");
    }
    return found;
}

void MeshCollider::copyFrom(const Component& original) {
    Collider::copyFrom(original);
    // The copy shares the mesh, which works because setTriangles replaces the pointer and leaves
    // the old mesh as it was.
    if (auto* m = dynamic_cast<const MeshCollider*>(&original)) given_ = m->given_;
}

void MeshCollider::bind(TypeBuilder<MeshCollider>& t) { t.field("mesh", &MeshCollider::mesh); }

}  // namespace o17
