// Puts ImGui's draw lists on the screen with two programs: text and ImGui's own widgets read the
// font atlas; the game's shapes (panels, buttons, discs, bars, frames) carry only their vertices'
// colours, so their pixels skip the texture read (the UI's blended area is most of what a software
// rasteriser spends on it). ImGui's OpenGL backend still makes the font atlas's texture.
#pragma once

#include "engine/gl/gl_program.h"

#include <imgui.h>

#include <string>

namespace o17 {

class UiGlBackend {
public:
    /// The texture name that marks a draw list's shapes: drawn untextured. Draw lists start a frame
    /// with it pushed; text pushes its font's atlas around itself (`ui_text.h`).
    static ImTextureID shapesTexture() { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(-1)); }

    bool init(std::string& error);
    void release();
    /// Draws the frame's lists over what the framebuffer holds, blended, each command clipped to
    /// its rectangle; leaves blending and the scissor test off.
    void render(const ImDrawData& data);

private:
    void setUp(const ImDrawData& data, int framebufferHeight);

    GlProgram textured_, shapes_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace o17
