// SPDX-License-Identifier: MIT
// Implements the UI's GL backend: ImGui's draw lists on the screen with the UI's programs.
#include "engine/ui_draw/ui_gl_backend.h"

#include "engine/gl/gl_shaders.h"

#include "engine/gl/gl_api.h"
#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

namespace o17 {
namespace {

// Built three ways: as is for text and gradients; with SHAPE for shapes, whose colour comes from
// the provoking vertex (the same at all of them) and whose opacity alone is carried across the
// triangle; with SOLID for solid fills, which carry nothing.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
#if defined(SHAPE)
flat out vec3 vRgb;
out float vAlpha;
#elif defined(SOLID)
flat out vec4 vColor;
#else
out vec2 vUv;
out vec4 vColor;
#endif
void main() {
#if defined(SHAPE)
    vRgb = aColor.rgb;
    vAlpha = aColor.a;
#else
    vColor = aColor;
#endif
#if !defined(SHAPE) && !defined(SOLID)
    vUv = aUv;
#endif
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Its inputs must match what kVertex declares under SHAPE, the flat qualifier included in meaning:
// the colour arrives unblended and only the opacity varies over the triangle.
constexpr const char* kShapeFragment = R"(#version 330 core
flat in vec3 vRgb;
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(vRgb, vAlpha); }
)";

constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uAtlas, vUv); }
)";

}  // namespace

bool UiGlBackend::init(std::string& error) {
    // A failed build returns before any buffer exists, so vao_, vbo_ and ebo_ stay 0 and release()
    // skips them.
    if (!textured_.build("ui text", kVertex, kTexturedFragment, error) ||
        !shapes_.build("ui shapes", kVertex, kShapeFragment, error, "#define SHAPE 1\n") ||
        !solids_.build("ui solid fills", kVertex, shaders::kFlatFragment, error, "#define SOLID 1\n") ||
        // The vertex colour alone; the linker drops the texture coordinate nothing reads.
        !gradients_.build("ui gradients", kVertex, shaders::kUnlitFragment, error))
        return false;
    textured_.use();
    textured_.set("uAtlas", 0);  // the font atlas is bound to the first texture unit
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this index buffer binding, so binding vao_ later brings ebo_ back.
    // The GL_ARRAY_BUFFER binding is not recorded, which is why setUp() binds vbo_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
    // The colour is four bytes per vertex; GL_TRUE scales them to 0..1, so a byte of 255 reaches
    // the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void UiGlBackend::release() {
    textured_.release();
    shapes_.release();
    gradients_.release();
    solids_.release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    // Zeroed names make the guards above skip the deletes when this runs again.
    vao_ = vbo_ = ebo_ = 0;
}

// Runs at the start of render() and again when a draw list asks for a state reset. It leaves the
// last program of its loop current, so the caller must bind the one it needs before drawing.
void UiGlBackend::setUp(const ImDrawData& data, int framebufferHeight) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: opacity 0.5 over a stored alpha of 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour's factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Without a depth test, what is drawn later covers what came before, so the order of the lists
    // decides what is on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x), framebufferHeight);
    // ImGui's space: origin top left, y down.
    Mat4 projection = glm::ortho(data.DisplayPos.x, data.DisplayPos.x + data.DisplaySize.x,
                                 data.DisplayPos.y + data.DisplaySize.y, data.DisplayPos.y);
    // A uniform belongs to one program, so each of the four needs its own copy of the projection.
    for (GlProgram* p : {&textured_, &shapes_, &gradients_, &solids_}) {
        p->use();
        p->set("uProjection", projection);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiGlBackend::addGradientRect(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 topLeft, ImU32 topRight,
                                  ImU32 bottomRight, ImU32 bottomLeft) {
    // The marker texture puts the rectangle in a draw command of its own, which programFor() then
    // maps to gradients_. Popping it gives later shapes their former texture back.
    list.PushTextureID(gradientTexture());
    list.AddRectFilledMultiColor(min, max, topLeft, topRight, bottomRight, bottomLeft);
    list.PopTextureID();
}

SolidFills::SolidFills(ImDrawList& list) : list_(list), flags_(list.Flags) {
    list.PushTextureID(UiGlBackend::solidTexture());
    // ImGui's soft rim is made of extra vertices with zero opacity. This program does not blend
    // between vertices, so a rim could not fade and is left out.
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
}

// Puts back the flags as they were at construction, dropping changes made to them meanwhile.
// Textures pushed during the object's life must be popped before this, or the wrong one comes off
// the stack.
SolidFills::~SolidFills() {
    list_.PopTextureID();
    list_.Flags = flags_;
}

const GlProgram* UiGlBackend::programFor(ImTextureID texture) const {
    if (texture == shapesTexture()) return &shapes_;
    if (texture == gradientTexture()) return &gradients_;
    if (texture == solidTexture()) return &solids_;
    // Anything that is not one of the three markers is taken as a real GL texture name.
    return &textured_;
}

void UiGlBackend::render(const ImDrawData& data) {
    int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // Returns before touching GL state when there is nothing to draw or no area to draw on.
    if (data.DisplaySize.x <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    setUp(data, height);
    const GlProgram* bound = nullptr;
    ImVec2 scale = data.FramebufferScale, origin = data.DisplayPos;
    // ImDrawIdx can be configured as 16 or 32 bits wide, so the GL type follows its size.
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the buffers' contents, since its commands' offsets count from the
        // start of that list. The uploads go to the buffers bound by setUp().
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImGui's reset request is a marker value, not a function, so it must be caught
                // here and not called.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                    setUp(data, height);
                    // setUp() changed the current program, so the remembered one no longer holds
                    // and the next command must bind its own.
                    bound = nullptr;
                } else {
                    cmd.UserCallback(&list, &cmd);
                }
                continue;
            }
            // ClipRect holds left, top, right and bottom in ImGui units; taking off the display
            // origin and scaling gives framebuffer pixels.
            float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // GL measures the scissor from the bottom left, so y is flipped: with height 1080, a
            // clip from y0 = 100 to y1 = 300 starts at 1080 - 300 = 780 and is 200 high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            const GlProgram* program = programFor(cmd.GetTexID());
            if (program != bound) {
                program->use();
                bound = program;
            }
            // The markers are not GL textures, so only the textured program binds one.
            if (program == &textured_)
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices and GL wants bytes: 300 two-byte indices make 600.
            // VtxOffset is added to every index, which lets 16-bit indices reach past 65,536
            // vertices in one list.
            gl::drawElementsBaseVertex(static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                                       reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                       static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace o17
