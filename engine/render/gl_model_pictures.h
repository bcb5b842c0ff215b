// SPDX-License-Identifier: MIT
// Pictures of models for the UI (platform/ui.h's ModelPicture): the meshes under a picture's model
// drawn into a texture of their own, lit by a fixed sun, which the UI draws in the element's rect.
#pragma once

#include "engine/gl/gl_program.h"
#include "engine/render/gl_mesh_cache.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace o17 {

class ModelPicture;

class GlModelPictures {
public:
    /// Compiles the program; false (with `error`) when the context cannot run it.
    bool init(std::string& error);
    /// Frees the GPU objects (while the context is still current).
    void release();
    /// The texture holding `picture`'s model drawn for a rect of `width` x `height` screen pixels
    /// (drawn again each frame, so a changed model shows); 0 when it has nothing to draw. The
    /// screen's framebuffer and viewport are bound again afterwards.
    unsigned draw(const ModelPicture& picture, int width, int height);
    /// Frees the textures of pictures not drawn since the last call (a page left, a scene changed).
    void endFrame();

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool used = false;
    };
    Target& targetFor(const ModelPicture& picture, int width, int height);
    static void free(Target& t);

    GlProgram lit_;
    GlMeshCache meshes_;
    unsigned instanceBuffer_ = 0;
    std::vector<GlInstance> instances_;
    std::unordered_map<const ModelPicture*, Target> targets_;
};

}  // namespace o17
