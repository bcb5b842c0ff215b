// SPDX-License-Identifier: MIT
// The one place the engine's OpenGL comes from: epoxy's desktop OpenGL 3.3 in the window build,
// OpenGL ES 3.0 (WebGL2) in the browser. Code that draws includes this, never a GL header itself,
// and calls the few functions below where the two differ.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>

namespace o17::gl {

/// The first lines of every shader: desktop GLSL 3.30, or GLSL ES 3.00 with the precisions it needs.
/// The shaders themselves are written in the part the two share (GL_ES tells them apart).
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr int kRequiredVersion = 30;
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr int kRequiredVersion = 33;
#endif

/// Asks the window system for the context the engine draws with (before the window opens).
void requestContext();

/// The context's version times ten (33 for OpenGL 3.3; 30 for WebGL2's ES 3.0), at least kRequiredVersion.
int contextVersion();
/// Whether the context offers an extension by its name (GL_ARB_..., GL_EXT_...).
bool hasExtension(const char* name);

/// An indexed draw whose indices count from `baseVertex`. WebGL2 has no base vertex: there the
/// UI backend does not announce vertex offsets, so ImGui always passes 0.
void drawElementsBaseVertex(GLsizei count, GLenum indexType, const void* offset, GLint baseVertex);

/// Reads of a texture outside it: the border colour on the desktop; WebGL2 has no border, so the
/// edge texel, and the shader decides what lies outside.
void clampToBorder(const float color[4]);

/// GPU timer queries: desktop 3.3, or WebGL2's disjoint timer extension where the browser has it.
bool hasTimerQueries();
inline constexpr GLenum kTimeElapsed = 0x88BF;  // GL_TIME_ELAPSED, GL_TIME_ELAPSED_EXT
/// The elapsed nanoseconds a finished timer query measured.
uint64_t timerResultNs(GLuint query);

/// A framebuffer of `width` x `height` drawing into a colour texture (filtered, clamped to its edge)
/// over a depth buffer, for pictures drawn first and shown afterwards; left bound.
void createColorDepthTarget(int width, int height, GLuint& fbo, GLuint& color, GLuint& depth);
/// Frees what createColorDepthTarget made (any of them may be 0) and sets them to 0.
void deleteColorDepthTarget(GLuint& fbo, GLuint& color, GLuint& depth);

}  // namespace o17::gl
