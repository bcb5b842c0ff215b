// SPDX-License-Identifier: MIT
// Implements the few OpenGL calls that differ between desktop OpenGL 3.3 and the browser's OpenGL ES 3.0.
#include "engine/gl/gl_api.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace o17::gl {

#ifdef __EMSCRIPTEN__

// Offers one set of calls over two OpenGL flavours, chosen at compile time: the first block serves
// the browser, the second the desktop through epoxy. requestContext only sets SDL attributes, so
// it must run before the window and its context are created, while the functions that call OpenGL
// need that context current. The offscreen target helpers at the end are shared by both builds.
void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

int contextVersion() { return 30; }

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

// ES 3.0 has no base-vertex draw and the last argument is ignored, so a non-zero base must already
// be in the indices or attribute offsets.
void drawElementsBaseVertex(GLsizei count, GLenum indexType, const void* offset, GLint) {
    glDrawElements(GL_TRIANGLES, count, indexType, offset);
}

// ES 3.0 has no border colour either: samples outside the texture repeat its edge texels. As on
// the desktop, this changes whichever texture is bound.
void clampToBorder(const float*) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool hasTimerQueries() { return hasExtension("GL_EXT_disjoint_timer_query_webgl2"); }

uint64_t timerResultNs(GLuint query) {
    GLuint ns = 0;  // WebGL2 reads query results as 32 bits: up to four seconds
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &ns);
    return ns;
}

#else

void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

int contextVersion() { return epoxy_gl_version(); }

bool hasExtension(const char* name) { return epoxy_has_gl_extension(name); }

void drawElementsBaseVertex(GLsizei count, GLenum indexType, const void* offset, GLint baseVertex) {
    glDrawElementsBaseVertex(GL_TRIANGLES, count, indexType, offset, baseVertex);
}

void clampToBorder(const float color[4]) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, color);
}

// Timer queries are core from 3.3, so the extension only matters on an older context.
bool hasTimerQueries() { return epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"); }

uint64_t timerResultNs(GLuint query) {
    GLuint64 ns = 0;
    // Reading the result waits until the GPU has finished the query.
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
    return ns;
}

#endif

void createColorDepthTarget(int width, int height, GLuint& fbo, GLuint& color, GLuint& depth) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 here, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // All three objects are still bound on return, so later draws land in this target until
    // another framebuffer is bound.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void deleteColorDepthTarget(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second call do nothing.
    fbo = color = depth = 0;
}

}  // namespace o17::gl
