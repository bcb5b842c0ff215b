// SPDX-License-Identifier: MIT
// A linked GLSL program with its uniforms looked up once by name.
#pragma once

#include "platform/math.h"

#include <string>
#include <unordered_map>

namespace o17 {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the driver's log in `error`. `defines` (lines such as
    /// "#define NAME 1\n") go into both shaders right after their version line.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const char* defines = "");
    void release();
    void use() const;

    void set(const char* uniform, float v);
    void set(const char* uniform, int v);
    void set(const char* uniform, const Vec2& v);
    void set(const char* uniform, const Vec3& v);
    void set(const char* uniform, const Vec4& v);
    void set(const char* uniform, const Mat4& m);

private:
    int location(const char* uniform);
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace o17
