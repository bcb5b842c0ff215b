// SPDX-License-Identifier: MIT
// Implements GlProgram: a linked GLSL program with its uniforms looked up once by name.
#include "engine/gl/gl_program.h"

#include "engine/gl/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace o17 {
namespace {

// The reported length counts the closing zero. It can be 0 when there is no log, so the buffer
// holds at least one zeroed char and `data()` still reads as an empty string.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

// Returns a shader the caller must delete, or 0 with the driver's log in `error` and the shader
// already freed.
GLuint compile(GLenum kind, const char* source, const char* defines, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // The sources are written once for both GLSL dialects: their version line is replaced by this
    // context's (with the precision lines GLSL ES needs), and the defines follow it.
    std::string text = source;
    // "#version 330 core\n" has its newline at index 17, so the first 18 characters are replaced.
    // A source that does not start with #version loses nothing and gets the header put in front.
    size_t afterVersion = text.rfind("#version", 0) == 0 ? text.find('\n') + 1 : 0;
    text.replace(0, afterVersion, std::string(gl::kShaderHeader) + defines);
    const char* full = text.c_str();
    glShaderSource(shader, 1, &full, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
                      const char* defines) {
    // The old program and its cached locations go first, so a failed build leaves the object
    // empty.
    release();
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, log);
    // Skipped after a vertex failure, so `log` keeps the vertex shader's message.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, defines, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL keeps an attached shader alive until its program is deleted, so the program still owns
    // both.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    // The log has to be read before release() deletes the program and zeroes `id_`.
    error = std::string(name) + " program: " + infoLog(id_, true);
    release();
    return false;
}

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

void GlProgram::use() const { glUseProgram(id_); }

// A name the program lacks gives -1, which is cached too; glUniform calls ignore location -1.
int GlProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

// The setters write to the program bound in GL, not to `id_`, so call use() first.
void GlProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void GlProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void GlProgram::set(const char* u, const Vec2& v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const Vec3& v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const Vec4& v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }
}  // namespace o17
