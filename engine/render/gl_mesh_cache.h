// The procedural meshes on the GPU: one vertex array per mesh, made the first time it is drawn.
#pragma once

#include <unordered_map>

namespace o17 {

namespace render {
struct Mesh;
}

struct GlMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
};

class GlMeshCache {
public:
    ~GlMeshCache();
    /// The GPU copy of `mesh` (kept for as long as the cache lives; meshes are never freed).
    const GlMesh& get(const render::Mesh& mesh);
    void release();

private:
    std::unordered_map<const render::Mesh*, GlMesh> meshes_;
};

}  // namespace o17
