// SPDX-License-Identifier: MIT
// The procedural meshes on the GPU: one vertex array per mesh, made the first time it is drawn.
// Every mesh is drawn instanced: attributes 2 to 5 are the instance's model matrix, 6 its colour
// and 7 to 9 its normal matrix, read from an instance buffer the renderer fills each frame.
#pragma once

#include "platform/math.h"

#include <cstddef>
#include <unordered_map>

namespace o17 {

namespace render {
struct Mesh;
}

struct GlMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
};

/// One instance as the shaders read it.
struct GlInstance {
    float model[16];
    float color[4];
    float normal[9];  ///< inverse transpose of the model's 3x3, worked out once per instance

    static GlInstance of(const Mat4& model, const Vec4& color);
};

class GlMeshCache {
public:
    ~GlMeshCache();
    /// The GPU copy of `mesh` (kept for as long as the cache lives; meshes are never freed).
    const GlMesh& get(const render::Mesh& mesh);
    void release();
    /// Points the mesh's instance attributes at `buffer` from byte `offset` on.
    static void bindInstances(const GlMesh& mesh, unsigned buffer, size_t offset);

private:
    std::unordered_map<const render::Mesh*, GlMesh> meshes_;
};

}  // namespace o17
