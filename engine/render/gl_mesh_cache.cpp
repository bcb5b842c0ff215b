// SPDX-License-Identifier: MIT
// Implements the GPU mesh cache: one vertex array per procedural mesh, made when first drawn.
#include "engine/render/gl_mesh_cache.h"

#include "engine/render/meshes.h"

#include "engine/gl/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <vector>

namespace o17 {

// Uploads a mesh on its first request and serves the same vertex array afterwards. get ties
// attributes 0 and 1 to the mesh's own buffer and only switches on 2 to 9 as per-instance data;
// bindInstances must point those at an instance buffer before a draw. GlInstance::of packs the
// data in the layout those pointers read. Destruction deletes what is still cached, so the GL
// context must be current then unless release has already run.
GlMeshCache::~GlMeshCache() { release(); }

const GlMesh& GlMeshCache::get(const render::Mesh& mesh) {
    // Found by address alone: a mesh changed after its first upload keeps its old GPU copy.
    auto it = meshes_.find(&mesh);
    if (it != meshes_.end()) return it->second;
    // Interleaved: position then normal.
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3& p = mesh.positions[i];
        // Vertices without a normal get straight up, so each one still fills the six floats the
        // stride counts on.
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GlMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound here; drawing then needs only the
    // vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    for (unsigned a = 2; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return meshes_.emplace(&mesh, g).first->second;
}

GlInstance GlInstance::of(const Mat4& model, const Vec4& color) {
    GlInstance i{};
    std::memcpy(i.model, glm::value_ptr(model), sizeof i.model);
    std::memcpy(i.color, glm::value_ptr(color), sizeof i.color);
    // Keeps normals perpendicular to the surface under uneven scale: a stretch of 2 along x
    // multiplies a normal's x by 0.5.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    std::memcpy(i.normal, glm::value_ptr(normal), sizeof i.normal);
    return i;
}

void GlMeshCache::bindInstances(const GlMesh& mesh, unsigned buffer, size_t offset) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(GlInstance);
    // A matrix takes one attribute per column, 16 bytes apart: column 2 goes to attribute 4, 32
    // bytes past offset.
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(GlInstance, color)));
    for (unsigned column = 0; column < 3; ++column)
        glVertexAttribPointer(
            7 + column, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offset + offsetof(GlInstance, normal) + column * 3 * sizeof(float)));
}

void GlMeshCache::release() {
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    meshes_.clear();
}

}  // namespace o17
