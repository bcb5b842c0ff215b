// SPDX-License-Identifier: MIT
// The 3D view: the main camera's picture of the scene on OpenGL 3.3 core. A sky, the procedural
// meshes in their colours with per-pixel light from the sun and an ambient term, distance fog,
// shadows from the sun in one shadow map, and short-lived flashes and blasts.
#pragma once

#include "platform/math.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace o17 {

/// A part of the screen in pixels, origin bottom left.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and makes the GPU objects; false (with `error`) when the context
    /// cannot run them.
    bool init(std::string& error);
    /// Frees the GPU objects (while the context is still current).
    void shutdown();
    /// Draws the scene into the default framebuffer of `width` x `height` pixels; with `only`, just
    /// that part of it (what is outside is covered by the UI: the sniper scope's surround).
    void draw(int width, int height, const ScreenRect* only = nullptr);
    /// The main camera's view-projection for a framebuffer of `width` x `height` pixels.
    Mat4 viewProjection(int width, int height) const;
    /// Draws the 3D view at `scale` (0.5..1) of the framebuffer's size and stretches it over the
    /// screen: fewer pixels to shade when the frame runs late (the UI stays sharp).
    void setRenderScale(float scale);
    float renderScale() const;
    /// Paints a vertical gradient over the whole framebuffer instead (an opaque full-screen UI
    /// backdrop hides the 3D view); the colours' opacity is not read, the backdrop is opaque.
    void drawBackdrop(int width, int height, const Vec4& top, const Vec4& bottom);
    /// "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Core Profile) Mesa 22.3.6"
    std::string description() const;
    /// Objects drawn by the last frame (for the overlay and tests).
    int drawnObjects() const;
    /// The draw calls the last frame's 3D view made, in every pass (the shadow map's when it was
    /// redrawn): the instances of one mesh go in one call.
    int drawCalls() const;
    /// Times the UI drawn after `draw` as a pass of its own, until `endFrame`.
    void beginUi();
    /// Closes the frame's timing; call once a frame after everything is drawn.
    void endFrame();
    /// The GPU's milliseconds per pass ("shadows", "opaque", "sky", "effects", "upscale", "ui") of the
    /// latest frame whose timings have come back; empty without timer queries.
    std::vector<std::pair<std::string, double>> passTimes() const;
    /// Each pass's mean milliseconds per frame since `restartPassMeans` (the bench's shares).
    std::vector<std::pair<std::string, double>> passMeans() const;
    void restartPassMeans();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace o17
