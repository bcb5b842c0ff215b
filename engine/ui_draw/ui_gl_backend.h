// SPDX-License-Identifier: MIT
// Puts ImGui's draw lists on the screen with four programs: text and ImGui's own widgets read the
// font atlas; the game's shapes (panels, buttons, discs, bars, frames) carry only their vertices'
// colours, so their pixels skip the texture read (the UI's blended area is most of what a software
// rasteriser spends on it). A shape's colour is the same at all its vertices and only its opacity
// falls off at the anti-aliased rim, so a shape's pixel takes its colour as is and works out the
// opacity alone: half the UI's cost in a software rasteriser, where each value carried across a
// triangle is work per pixel. Solid fills (`SolidFills`) carry nothing across at all; gradients,
// whose colour changes across them, are marked apart and drawn with the whole colour worked out
// per pixel. ImGui's OpenGL backend still makes the font atlas's texture.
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
    /// The texture name that marks gradients among the shapes (`addGradientRect`).
    static ImTextureID gradientTexture() { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(-2)); }
    /// The texture name that marks solid fills (`SolidFills`).
    static ImTextureID solidTexture() { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(-3)); }
    /// A rectangle whose corners have colours of their own, marked as a gradient.
    static void addGradientRect(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 topLeft, ImU32 topRight,
                                ImU32 bottomRight, ImU32 bottomLeft);

    bool init(std::string& error);
    void release();
    /// Draws the frame's lists over what the framebuffer holds, blended, each command clipped to
    /// its rectangle; leaves blending and the scissor test off.
    void render(const ImDrawData& data);

private:
    void setUp(const ImDrawData& data, int framebufferHeight);
    const GlProgram* programFor(ImTextureID texture) const;

    GlProgram textured_, shapes_, gradients_, solids_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

/// Fills added to `list` while one lives are solid: one colour and no soft rim (for fills with
/// square corners, which have none, or with an outline drawn over their edge), drawn by a program
/// that carries nothing across the triangle, the cheapest a software rasteriser has for the UI's
/// large translucent areas.
class SolidFills {
public:
    explicit SolidFills(ImDrawList& list);
    ~SolidFills();
    SolidFills(const SolidFills&) = delete;
    SolidFills& operator=(const SolidFills&) = delete;

private:
    ImDrawList& list_;
    ImDrawListFlags flags_;
};

}  // namespace o17
