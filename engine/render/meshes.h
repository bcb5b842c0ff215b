// SPDX-License-Identifier: MIT
// Engine-internal: procedural meshes (positions, normals, triangle indices; no GL here). Every
// mesh fits the box `size` centred on its origin, except the plane and the terrain, which lie on
// y = 0 (the terrain rises up to size.y).
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace o17::render {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      ///< one per position, unit length
    std::vector<uint32_t> indices;  ///< three per triangle, counter-clockwise seen from outside

    /// Adds `other` moved by `transform` (normals turned with it).
    void append(const Mesh& other, const Mat4& transform);
    /// Smallest and largest corner of the positions.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

Mesh box(const Vec3& size);
/// A flat square on y = 0 facing up, `segments` quads a side.
Mesh plane(const Vec3& size, int segments = 8);
Mesh sphere(const Vec3& size, int rings = 12, int segments = 16);
/// Upright capsule: radius half the smaller of size.x and size.z, size.y end to end.
Mesh capsule(const Vec3& size, int rings = 6, int segments = 16);
/// Upright capped cylinder.
Mesh cylinder(const Vec3& size, int segments = 16);
/// A patch of gentle hills, `cells` quads a side; heights from `terrainHeight`.
Mesh terrain(const Vec3& size, int cells = 32);
/// Height of the terrain patch at (x, z) in its own space, in [0, size.y].
float terrainHeight(const Vec3& size, float x, float z);
/// A wooden crate: a box with a raised frame of planks on every face.
Mesh crate(const Vec3& size);
/// A cover wall: a block with a coping along its top.
Mesh wall(const Vec3& size);

/// Makes `mesh` drawable under `name` (any size), for the rest of the run; a name already
/// defined keeps its first mesh. Meshes made in code (terrains) go here.
void defineMesh(const std::string& name, Mesh mesh);
bool isDefined(const std::string& name);

/// A cone standing on its base (tree crowns), flat-shaded with `segments` faces around.
Mesh cone(const Vec3& size, int segments = 7);
/// A gable roof: the ridge along x at the top, the eaves at the bottom of the box.
Mesh roof(const Vec3& size);
/// A lumpy boulder of large flat faces.
Mesh rock(const Vec3& size);

/// Levels of detail a mesh is made in: 0 is the full mesh, each next one has fewer triangles.
inline constexpr int kLevelsOfDetail = 3;

/// The mesh a MeshRenderer names (a defined one, else a procedural one made for that size and level
/// of detail once and kept); null for an unknown name. A kind with fewer levels of detail than
/// kLevelsOfDetail (a box has one) gives the same mesh at the levels it lacks.
const Mesh* meshFor(const std::string& name, const Vec3& size, int detail = 0);

/// A mesh to draw and the stretch to draw it with: the mesh looks like `meshFor(name, size, detail)`
/// once its positions are multiplied by `stretch` (its normals by the inverse).
struct StretchedMesh {
    const Mesh* mesh = nullptr;
    Vec3 stretch{1, 1, 1};
};
/// The kinds whose shape at any size is their shape at size 1 stretched (box, plane, cylinder, cone,
/// roof, rock) come as that one mesh and the size as its stretch, so every box of a scene, whatever
/// its size, is an instance of one mesh and they are drawn together. Other kinds, defined meshes and
/// sizes with a part of 0 come as `meshFor` makes them, unstretched. Null mesh for an unknown name.
StretchedMesh stretchedMeshFor(const std::string& name, const Vec3& size, int detail = 0);
/// The names `meshFor` knows.
const std::vector<std::string>& meshNames();

}  // namespace o17::render
