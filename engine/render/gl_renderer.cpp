#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

namespace o17 {

struct GlRenderer::Impl {
    int drawn = 0;
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string&) { return true; }
void GlRenderer::shutdown() {}

void GlRenderer::draw(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::string GlRenderer::description() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + ", OpenGL " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

int GlRenderer::drawnObjects() const { return impl_->drawn; }

}  // namespace o17
