// SPDX-License-Identifier: MIT
// Implements the procedural meshes every build has, for mesh colliders that name them.
#include "engine/physics/builtin_meshes.h"

#include <map>

namespace o17 {

namespace {

// Builds small triangle meshes by hand and hands them out by name. Each builder fills a vertex
// list and an index list with three indices a triangle, and builtinMesh keeps the results in one
// table for the life of the program. Callers share the same constant mesh, so two colliders that
// name it hold equal pointers.
std::shared_ptr<TriangleMesh> cube() {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                   {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    m->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                  3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return m;
}

std::shared_ptr<TriangleMesh> plane() {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Counter-clockwise seen from above, so both normals point up: corners 0, 2, 1 give (10,0,10)
    // × (10,0,0) = (0,100,0).
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

std::shared_ptr<TriangleMesh> quad() {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-.5f, -.5f, 0}, {.5f, -.5f, 0}, {.5f, .5f, 0}, {-.5f, .5f, 0}};
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

std::shared_ptr<TriangleMesh> ramp() {
    // Base 1 × 1 from z = -0.5 to 0.5, rising to 1 m at +Z.
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-.5f, 0, -.5f}, {.5f, 0, -.5f}, {.5f, 0, .5f}, {-.5f, 0, .5f}, {.5f, 1, .5f}, {-.5f, 1, .5f}};
    m->indices = {0, 1, 2, 0, 2, 3, 0, 5, 4, 0, 4, 1, 3, 2, 4, 3, 4, 5, 0, 3, 5, 1, 4, 2};
    return m;
}

}  // namespace

std::shared_ptr<const TriangleMesh> builtinMesh(const std::string& name) {
    // Filled on the first call; later calls only look up, and the match is exact, case included.
    static const std::map<std::string, std::shared_ptr<const TriangleMesh>> meshes = {
        {"cube", cube()}, {"plane", plane()}, {"quad", quad()}, {"ramp", ramp()}};
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

}  // namespace o17
