// SPDX-License-Identifier: MIT
// Implements the UI's model pictures: a model's meshes into a texture, framed to fill it.
#include "engine/render/gl_model_pictures.h"

#include "engine/gl/gl_shaders.h"
#include "engine/render/meshes.h"
#include "platform/render.h"
#include "platform/ui.h"

#include "engine/gl/gl_api.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstring>

namespace o17 {
namespace {

/// Drawn at twice the rect's pixels and filtered down: smooth edges without a multisampled target.
constexpr int kSupersample = 2;
/// A picture is at most this many pixels a side, however big its rect.
constexpr int kLargestSide = 2048;
/// The share of the rect left empty round the model.
constexpr float kMargin = 0.06f;
/// A studio light: from above, a little in front of the camera, and a bright sky round it.
const Vec3 kSunDirection = glm::normalize(Vec3(-0.55f, -0.75f, 0.35f));
const Vec3 kSunColor{1.5f, 1.45f, 1.38f};
const Vec3 kSkyAmbient{1.0f, 1.02f, 1.06f};
const Vec3 kGroundAmbient{0.5f, 0.48f, 0.45f};

struct PictureItem {
    const render::Mesh* mesh;
    Mat4 model;  ///< in the model root's own space
    Vec4 color;
};

/// The meshes under `go` in `root`'s space. The root's own active flag is not read (a picture's
/// model is kept inactive, out of the 3D view); those under it are.
void collect(const GameObject& go, const Mat4& toRoot, std::vector<PictureItem>& items) {
    for (const auto& c : go.components()) {
        const auto* mr = c->alive() ? dynamic_cast<const MeshRenderer*>(c.get()) : nullptr;
        const render::Mesh* mesh = mr ? render::meshFor(mr->mesh, mr->size) : nullptr;
        if (mesh) items.push_back({mesh, toRoot * go.transform().localToWorld() * glm::translate(Mat4(1), mr->center), mr->color});
    }
    for (const GameObject* child : go.children())
        if (child->alive() && child->activeSelf()) collect(*child, toRoot, items);
}

/// The corners of `mesh`'s bounds moved by `model`.
std::array<Vec3, 8> cornersOf(const render::Mesh& mesh, const Mat4& model) {
    Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        corners[static_cast<size_t>(i)] = Vec3(model * Vec4(local, 1.0f));
    }
    return corners;
}

/// Seen from the model's right side (its forward to the right of the picture), turned and tilted by
/// the picture's angles, the orthographic view that fits all of it into a rect of `aspect`.
Mat4 framing(const std::vector<PictureItem>& items, const ModelPicture& picture, float aspect, Vec3& eye) {
    Mat4 turn = glm::rotate(Mat4(1), glm::radians(picture.yaw), math::kUp) *
                glm::rotate(Mat4(1), glm::radians(picture.pitch), math::kForward);
    eye = Vec3(turn * Vec4(math::kRight, 0.0f));
    Mat4 view = glm::lookAtLH(eye, Vec3(0), math::kUp);
    Vec3 lo(1e30f), hi(-1e30f);
    for (const PictureItem& it : items)
        for (const Vec3& c : cornersOf(*it.mesh, it.model)) {
            Vec3 v = Vec3(view * Vec4(c, 1.0f));
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    Vec3 mid = (lo + hi) * 0.5f;
    float halfW = std::max((hi.x - lo.x) * 0.5f, 1e-3f), halfH = std::max((hi.y - lo.y) * 0.5f, 1e-3f);
    if (halfW / halfH > aspect)
        halfH = halfW / aspect;
    else
        halfW = halfH * aspect;
    float grow = 1.0f / (1.0f - 2.0f * kMargin);
    halfW *= grow;
    halfH *= grow;
    Mat4 projection = glm::orthoLH_NO(mid.x - halfW, mid.x + halfW, mid.y - halfH, mid.y + halfH, lo.z - 1.0f, hi.z + 1.0f);
    eye *= std::max(hi.z - lo.z, 1.0f) * 4.0f;  // far out along the view, for the highlights
    return projection * view;
}

}  // namespace

bool GlModelPictures::init(std::string& error) {
    if (!lit_.build("model picture", shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void GlModelPictures::release() {
    for (auto& [picture, target] : targets_) free(target);
    targets_.clear();
    meshes_.release();
    lit_.release();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
}

void GlModelPictures::free(Target& t) {
    gl::deleteColorDepthTarget(t.fbo, t.color, t.depth);
    t = {};
}

GlModelPictures::Target& GlModelPictures::targetFor(const ModelPicture& picture, int width, int height) {
    Target& t = targets_[&picture];
    t.used = true;
    if (t.fbo && t.width == width && t.height == height) return t;
    free(t);
    t.used = true;
    t.width = width;
    t.height = height;
    gl::createColorDepthTarget(width, height, t.fbo, t.color, t.depth);
    return t;
}

unsigned GlModelPictures::draw(const ModelPicture& picture, int width, int height) {
    const GameObject* root = picture.model.get();
    if (!root || width <= 0 || height <= 0) return 0;
    std::vector<PictureItem> items;
    collect(*root, glm::inverse(root->transform().localToWorld()), items);
    if (items.empty()) return 0;
    int w = std::min(width * kSupersample, kLargestSide), h = std::min(height * kSupersample, kLargestSide);
    Vec3 eye;
    Mat4 viewProj = framing(items, picture, static_cast<float>(width) / static_cast<float>(height), eye);

    std::array<int, 4> screenViewport{};
    glGetIntegerv(GL_VIEWPORT, screenViewport.data());
    Target& target = targetFor(picture, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lit_.use();
    lit_.set("uViewProj", viewProj);
    lit_.set("uSunDirection", kSunDirection);
    lit_.set("uSunColor", kSunColor);
    lit_.set("uSkyAmbient", kSkyAmbient);
    lit_.set("uGroundAmbient", kGroundAmbient);
    lit_.set("uCameraPosition", eye);
    lit_.set("uFogDensity", 0.0f);
    lit_.set("uFogColor", Vec3(0));
    lit_.set("uFlashCount", 0);
    instances_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) instances_[i] = GlInstance::of(items[i].model, items[i].color);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GlInstance)), instances_.data(),
                 GL_STREAM_DRAW);
    for (size_t i = 0; i < items.size(); ++i) {
        const GlMesh& g = meshes_.get(*items[i].mesh);
        GlMeshCache::bindInstances(g, instanceBuffer_, i * sizeof(GlInstance));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(screenViewport[0], screenViewport[1], screenViewport[2], screenViewport[3]);
    return target.color;
}

void GlModelPictures::endFrame() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.used) {
            free(it->second);
            it = targets_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace o17
