// SPDX-License-Identifier: MIT
// Implements the 3D view on OpenGL 3.3 core: sky, meshes, light, fog, shadows and effects.
#include "engine/render/gl_renderer.h"

#include "engine/core/world.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gl_shaders.h"
#include "engine/render/effect_shapes.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_pass_timer.h"
#include "engine/render/meshes.h"
#include "engine/settings/player_options.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/time.h"

#include "engine/gl/gl_api.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace o17 {
namespace {

constexpr int kShadowMapSize = 1024;
/// The depth-only framebuffers draw into no colour buffer.
constexpr GLenum kNoColor = GL_NONE;
/// Half the side of the square the shadow map covers, metres, and how far the sun sits back.
constexpr float kShadowRadius = 35.0f;
constexpr float kShadowDistance = 150.0f;
/// The light view's steps along the light, metres (the depth range is twice kShadowDistance).
constexpr float kShadowDepthStep = 1.0f;
/// Frames a caster must stay put to count as still: still casters are drawn into a map of their own
/// that is kept, so that a redraw for moving ones copies it and draws only those.
constexpr long kStillFrames = 240;
constexpr float kFogDensity = 0.0035f;
/// Meshes this many pixels tall on screen or more keep their full detail at the fine setting; each
/// coarser setting needs twice the size, and the next level down starts at a third of it.
constexpr float kFullDetailPixels = 48.0f;
/// Smaller than this on screen, a mesh is not drawn at all.
constexpr float kSmallestPixels = 0.75f;
/// A camera of this field of view is drawn with the players' own field of view.
constexpr float kReferenceFieldOfView = 60.0f;

const Vec3 kZenith{0.24f, 0.43f, 0.74f};
const Vec3 kHorizon{0.74f, 0.79f, 0.84f};
const Vec3 kGround{0.38f, 0.36f, 0.31f};
const Vec3 kSkyAmbient{0.34f, 0.39f, 0.47f};
const Vec3 kGroundAmbient{0.2f, 0.18f, 0.15f};
const Vec3 kDefaultSunDirection = glm::normalize(Vec3(-0.4f, -1.0f, 0.55f));
const Vec3 kDefaultSunColor{1.0f, 0.96f, 0.88f};

struct DrawItem {
    const void* source;  ///< the MeshRenderer drawn, which tells one caster from another over frames
    const render::Mesh* mesh;
    Mat4 model;
    Vec4 color;
    bool castShadows;
    float distance;  ///< from the camera to the bounds' centre, for the draw order
    Vec3 center{0, 0, 0};  ///< world-space bounding sphere
    float radius = 0;
    bool receives = false;  ///< inside the shadow map's volume: drawn with the program that reads the map
    bool ground = false;    ///< drawn after the rest (see MeshRenderer::ground)
};

/// One shadow caster as a shadow map was drawn from it.
struct Caster {
    const void* source;
    const render::Mesh* mesh;
    Mat4 model;
    bool operator==(const Caster&) const = default;
};

/// What a shadow map is drawn from, in an order that does not depend on the camera.
std::vector<Caster> recordOf(const std::vector<const DrawItem*>& casters) {
    std::vector<Caster> record;
    record.reserve(casters.size());
    for (const DrawItem* c : casters) record.push_back({c->source, c->mesh, c->model});
    std::sort(record.begin(), record.end(), [](const Caster& a, const Caster& b) { return a.source < b.source; });
    return record;
}

/// The box round a mesh's own positions, kept per mesh (meshes live as long as the program).
struct LocalBounds {
    Vec3 center;
    Vec3 halfSize;
};

const LocalBounds& boundsOf(const render::Mesh& mesh) {
    static std::unordered_map<const render::Mesh*, LocalBounds> known;
    auto it = known.find(&mesh);
    if (it != known.end()) return it->second;
    Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    return known[&mesh] = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

struct View {
    Mat4 view{1}, projection{1}, viewProj{1};
    Vec3 position{0, 0, 0};
    bool hasCamera = false;
    float pixelsPerUnitAtOneMetre = 1;  ///< how tall one metre looks at one metre's distance
    GraphicsSettings graphics;

    /// The fog thick enough to hide the draw distance's cut, and never thinner than the level's haze.
    float fogDensity(float haze) const { return std::max(haze, 2.0f / graphics.drawDistance); }
    /// The level of detail for a bounding sphere of `radius` at `distance`; -1 when it is too small
    /// to draw (or beyond the draw distance).
    int detailFor(float radius, float distance) const {
        if (distance - radius > graphics.drawDistance) return -1;
        float pixels = 2.0f * radius * pixelsPerUnitAtOneMetre / std::max(distance, 0.01f);
        if (pixels < kSmallestPixels) return -1;
        float full = kFullDetailPixels * static_cast<float>(1 << (2 - std::clamp(graphics.detail, 0, 2)));
        return pixels >= full ? 0 : pixels >= full / 3.0f ? 1 : 2;
    }
};

/// The sun, and the sky and air it lights (a level's `Sky` sets these).
struct Sun {
    Vec3 direction = kDefaultSunDirection;
    Vec3 color = kDefaultSunColor;
    Vec3 zenith = kZenith, horizon = kHorizon, ground = kGround;
    Vec3 skyAmbient = kSkyAmbient, groundAmbient = kGroundAmbient;
    float fogDensity = kFogDensity;
    bool skyFound = false;
};

void takeSun(const GameObject& go, const Light& light, Sun& sun) {
    sun.direction = math::normalized(go.transform().forward());
    sun.color = Vec3(light.color) * std::max(0.0f, light.intensity);
}

/// The first live sky sets the colours, and its own sun (if it has one) replaces the scene's.
void takeSky(const GameObject& go, const Sky& sky, Sun& sun) {
    sun.skyFound = true;
    sun.zenith = Vec3(sky.zenith);
    sun.horizon = Vec3(sky.horizon);
    sun.ground = Vec3(sky.ground);
    sun.skyAmbient = Vec3(sky.skyAmbient);
    sun.groundAmbient = Vec3(sky.groundAmbient);
    sun.fogDensity = std::max(0.0f, sky.fogDensity);
    if (const auto* light = go.getComponent<Light>(); light && light->isSun) takeSun(go, *light, sun);
}

}  // namespace

struct GlRenderer::Impl {
    GlProgram lit, litShadowed, depth, sky, unlit, backdrop, upscale, lensRing;
    GlMeshCache meshes;
    GlPassTimer timer;
    unsigned shadowFbo = 0, shadowTexture = 0, skyVao = 0, instanceBuffer = 0;
    unsigned sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    float scale = 1.0f;
    // The shadow map is redrawn every other frame, and only when the light's view or a caster
    // changed (a still or paused scene keeps its map); in between the last one serves, with the
    // light matrix it was drawn with. When only some casters move, the still ones come from a
    // copy of a map of their own, kept while the light's view and they stay the same.
    struct CasterMotion {
        Caster last;
        long movedAt;  ///< the frame it last moved in
    };
    std::vector<Caster> shadowCasters;  ///< what the map was drawn from, by source
    Mat4 shadowViewProj{1};
    Vec3 shadowSunDirection{0, 0, 0};
    bool shadowMapValid = false;
    unsigned stillFbo = 0, stillDepth = 0;
    std::vector<Caster> stillCasters;  ///< what the still casters' map was drawn from, by source
    Mat4 stillViewProj{1};
    bool stillMapValid = false;
    std::unordered_map<const void*, CasterMotion> casterMotion;
    bool softShadows = true;  ///< the shadow map's filter in force (linear; nearest below fine detail)
    long frame = 0;
    std::vector<GlInstance> instances;
    std::vector<DrawItem> items;
    std::unordered_map<const render::Mesh*, float> nearestOfMesh;  ///< scratch of the opaque passes' order
    effects::Shapes effectShapes;  ///< this frame's effects
    std::set<std::string> unknownMeshes;
    int drawn = 0;
    int drawCalls = 0;  ///< this frame's, of every pass

    bool init(std::string& error);
    void release();
    void collect(const GameObject& go, Sun& sun, const View& view, bool& sunFound);
    View makeView(int width, int height) const;
    Mat4 shadowMatrix(const View& view, const Sun& sun) const;
    void updateShadowMap(const View& view, const Sun& sun);
    /// Sorts `casters` into those that have stayed put for kStillFrames and those that moved since.
    void splitByMotion(const std::vector<const DrawItem*>& casters, std::vector<const DrawItem*>& still,
                       std::vector<const DrawItem*>& moving);
    /// The shadow map from the still casters' map and the moving casters drawn over a copy of it.
    void drawOverStill(const Mat4& lightViewProj, const std::vector<const DrawItem*>& still,
                       const std::vector<const DrawItem*>& moving);
    /// Without shadows the maps go stale: the next map is drawn whole, from casters all taken as still.
    void forgetShadowMaps() {
        shadowMapValid = stillMapValid = false;
        casterMotion.clear();
    }
    void drawShadows(unsigned fbo, const Mat4& lightViewProj, const std::vector<const DrawItem*>& casters,
                     bool clear);
    void drawSky(const View& view, const Sun& sun);
    /// The shadow map bound: filtered linearly (soft edges) or not.
    void setShadowFilter(bool soft);
    /// Marks the items inside the shadow map's volume (`DrawItem::receives`): only their pixels read
    /// the map, the rest are drawn by the program without the read.
    void markReceivers(bool shadows);
    void setLitUniforms(const View& view, const Sun& sun);
    void drawOpaque(const View& view, const Sun& sun);
    void drawSeeThrough(const View& view, const Sun& sun);
    void drawEffects(const View& view);
    void setFlashLights(GlProgram& program) const;
    /// Binds the framebuffer the 3D view goes to (the screen itself at full scale).
    void bindTarget(int width, int height);
    void stretchToScreen(int width, int height);
    void releaseSceneTarget();
    /// Draws only into `rect` (screen pixels) of the target from now until the scissor is off.
    void clipTo(const ScreenRect& rect);
    /// Fills the depth of the corners of `lens` (a square round a round lens) outside the lens.
    void coverLensCorners(const ScreenRect& lens, int width, int height);
    /// Draws `list` in its order, one instanced call per run of the same mesh; `lit`: with the lit
    /// programs, the one that reads the shadow map for the items that receive shadows.
    void drawBatched(std::span<const DrawItem* const> list, bool lit = false);
};

bool GlRenderer::Impl::init(std::string& error) {
    // The shaders' grid and ring sizes are the ones the draw calls count vertices by.
    std::string skyGrid = "#define COLUMNS " + std::to_string(shaders::kSkyColumns) + "\n#define ROWS " +
                          std::to_string(shaders::kSkyRows) + "\n";
    std::string lensRingSize = "#define SEGMENTS " + std::to_string(shaders::kLensRingSegments) + "\n";
    if (!lit.build("lit", shaders::kLitVertex, shaders::kLitFragment, error) ||
        !litShadowed.build("lit with shadows", shaders::kLitVertex, shaders::kLitFragment, error,
                           "#define SUN_SHADOWS 1\n") ||
        !depth.build("shadow", shaders::kDepthVertex, shaders::kDepthFragment, error) ||
        !sky.build("sky", shaders::kSkyVertex, shaders::kOpaqueFragment, error, skyGrid.c_str()) ||
        !unlit.build("effects", shaders::kUnlitVertex, shaders::kFlatFragment, error) ||
        !backdrop.build("backdrop", shaders::kBackdropVertex, shaders::kOpaqueFragment, error) ||
        !upscale.build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment, error) ||
        !lensRing.build("lens ring", shaders::kLensRingVertex, shaders::kDepthFragment, error, lensRingSize.c_str()))
        return false;
    timer.init();
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &instanceBuffer);
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map everything is in the sun: a border at the far depth.
    const float border[4] = {1, 1, 1, 1};
    gl::clampToBorder(border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffers(1, &kNoColor);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenRenderbuffers(1, &stillDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, stillDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize);
    glGenFramebuffers(1, &stillFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, stillFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stillDepth);
    glDrawBuffers(1, &kNoColor);
    glReadBuffer(GL_NONE);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the shadow map framebuffer is incomplete";
    return complete;
}

void GlRenderer::Impl::release() {
    lit.release();
    litShadowed.release();
    depth.release();
    sky.release();
    unlit.release();
    backdrop.release();
    upscale.release();
    lensRing.release();
    timer.release();
    meshes.release();
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (stillFbo) glDeleteFramebuffers(1, &stillFbo);
    if (stillDepth) glDeleteRenderbuffers(1, &stillDepth);
    stillFbo = stillDepth = 0;
    stillMapValid = false;
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    releaseSceneTarget();
    shadowFbo = shadowTexture = skyVao = instanceBuffer = 0;
}

namespace {
/// A blast nearby shakes the view for a moment: a quick wobble across and up, in the view's plane.
Vec3 shake(const Vec3& at, const Vec3& right, const Vec3& up) {
    float amount = Effects::shakeAt(at);
    if (amount <= 0.0f) return {0, 0, 0};
    auto t = static_cast<float>(Time::time());
    return (right * std::sin(t * 53.0f) + up * std::cos(t * 41.0f)) * amount;
}
}  // namespace

View GlRenderer::Impl::makeView(int width, int height) const {
    View v;
    Camera* cam = Camera::main();
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    float fov = kReferenceFieldOfView, nearClip = 0.1f, farClip = 1000.0f;
    Vec3 forward = math::kForward, up = math::kUp;
    if (cam) {
        const Transform& t = cam->transform();
        forward = t.forward();
        up = t.up();
        v.position = t.position() + shake(t.position(), t.right(), up);
        fov = cam->fieldOfView * PlayerOptions::current().fieldOfView / kReferenceFieldOfView;
        nearClip = std::max(0.01f, cam->nearClip);
        farClip = std::max(nearClip + 0.1f, cam->farClip);
        v.hasCamera = true;
    }
    // World axes are left-handed (Z forward), so are the view and the projection.
    v.graphics = PlayerOptions::current().graphics();
    v.pixelsPerUnitAtOneMetre =
        static_cast<float>(height) / (2.0f * std::tan(glm::radians(std::clamp(fov, 1.0f, 170.0f)) * 0.5f));
    v.view = glm::lookAtLH(v.position, v.position + forward, up);
    v.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(fov, 1.0f, 170.0f)), aspect, nearClip, farClip);
    v.viewProj = v.projection * v.view;
    return v;
}

void GlRenderer::Impl::collect(const GameObject& go, Sun& sun, const View& view, bool& sunFound) {
    if (!go.alive() || !go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
        if (!c->alive()) continue;
        if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
            render::StretchedMesh shape = render::stretchedMeshFor(mr->mesh, mr->size);
            if (!shape.mesh) {
                if (unknownMeshes.insert(mr->mesh).second)
                    Debug::error("MeshRenderer on " + go.name + ": unknown mesh \"" + mr->mesh + "\"; not drawn");
                continue;
            }
            Mat4 placed = go.transform().localToWorld() * glm::translate(Mat4(1), mr->center);
            const LocalBounds& local = boundsOf(*shape.mesh);
            Vec3 center = Vec3(placed * Vec4(local.center * shape.stretch, 1));
            float scale = std::max({glm::length(Vec3(placed[0])), glm::length(Vec3(placed[1])),
                                    glm::length(Vec3(placed[2]))});
            float radius = glm::length(local.halfSize * shape.stretch) * scale;
            float distance = glm::length(center - view.position);
            int detail = view.detailFor(radius, distance);
            if (detail < 0) continue;
            const render::Mesh* mesh =
                detail > 0 ? render::stretchedMeshFor(mr->mesh, mr->size, detail).mesh : shape.mesh;
            Mat4 model = placed * glm::scale(Mat4(1), shape.stretch);
            // A flat plane can shadow only what lies under it: leave it out of the shadow pass.
            bool casts = mr->castShadows && mr->mesh != "plane";
            items.push_back({mr, mesh, model, mr->color, casts, distance, center, radius, false, mr->ground});
        } else if (auto* light = dynamic_cast<const Light*>(c.get()); light && light->isSun && !sunFound) {
            sunFound = true;
            if (!sun.skyFound) takeSun(go, *light, sun);
        } else if (light && !light->isSun) {
            effectShapes.lights.push_back(
                {go.transform().position(), light->range, Vec3(light->color) * std::max(0.0f, light->intensity)});
        } else if (auto* sky = dynamic_cast<const Sky*>(c.get()); sky && !sun.skyFound) {
            takeSky(go, *sky, sun);
        }
    }
    for (const GameObject* child : go.children()) collect(*child, sun, view, sunFound);
}

Mat4 GlRenderer::Impl::shadowMatrix(const View& view, const Sun& sun) const {
    Vec3 forward = glm::normalize(Vec3(glm::inverse(view.view)[2]));
    Vec3 center = view.position + forward * (kShadowRadius * 0.6f);
    Vec3 up = std::fabs(sun.direction.y) > 0.99f ? math::kForward : math::kUp;
    Mat4 lightView = glm::lookAtLH(center - sun.direction * kShadowDistance, center, up);
    // Whole texels only, so the shadows do not crawl as the camera moves; whole steps along the
    // light too, so a camera that only sways keeps the same light view (and its shadow map).
    float texel = 2.0f * kShadowRadius / kShadowMapSize;
    Vec4 origin = lightView * Vec4(0, 0, 0, 1);
    auto snapped = [](float v, float step) { return std::round(v / step) * step - v; };
    Vec3 snap(snapped(origin.x, texel), snapped(origin.y, texel), snapped(origin.z, kShadowDepthStep));
    lightView = glm::translate(Mat4(1), snap) * lightView;
    Mat4 projection =
        glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, kShadowDistance * 2.0f);
    return projection * lightView;
}

void GlRenderer::Impl::drawBatched(std::span<const DrawItem* const> list, bool lit) {
    if (list.empty()) return;
    instances.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        std::memcpy(instances[i].model, glm::value_ptr(list[i]->model), sizeof instances[i].model);
        std::memcpy(instances[i].color, glm::value_ptr(list[i]->color), sizeof instances[i].color);
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(list[i]->model)));
        std::memcpy(instances[i].normal, glm::value_ptr(normal), sizeof instances[i].normal);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)), instances.data(),
                 GL_STREAM_DRAW);
    for (size_t first = 0; first < list.size();) {
        size_t end = first + 1;
        bool receives = lit && list[first]->receives;
        while (end < list.size() && list[end]->mesh == list[first]->mesh && (lit && list[end]->receives) == receives)
            ++end;
        if (lit) (receives ? litShadowed : this->lit).use();
        const GlMesh& g = meshes.get(*list[first]->mesh);
        // The run's instances are found by pointing the attributes at its first one, as WebGL2
        // has no base instance (where the desktop has it, it measured no faster).
        GlMeshCache::bindInstances(g, instanceBuffer, first * sizeof(GlInstance));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        ++drawCalls;
        first = end;
    }
}

namespace {

/// Hands the commands given so far to the rasteriser, so that a software rasteriser's threads draw
/// them while this thread goes on with the next pass; else they would wait for the buffer swap
/// while this thread works alone (about a tenth of a level's frame on two cores).
void startRasterising() { glFlush(); }

/// The opaque items of `items` that can show in `frustum`, grouped by mesh so that each mesh is one
/// draw call; the groups nearest the camera come first, and inside a group the nearest instance, so
/// the depth test rejects hidden pixels before they are shaded. The ground comes last: whatever
/// stands on it is in front of it, however near the ground's middle is.
/// `nearestOfMesh` is scratch kept by the caller, so a frame does not allocate it anew.
std::vector<const DrawItem*> opaqueInView(const std::vector<DrawItem>& items, const render::Frustum& frustum, bool castersOnly,
                                          std::unordered_map<const render::Mesh*, float>& nearestOfMesh) {
    std::vector<const DrawItem*> list;
    nearestOfMesh.clear();
    for (const DrawItem& it : items) {
        if (it.color.w < 0.99f || (castersOnly && !it.castShadows) || !frustum.touches(it.center, it.radius))
            continue;
        list.push_back(&it);
        auto [at, added] = nearestOfMesh.try_emplace(it.mesh, it.distance);
        if (!added) at->second = std::min(at->second, it.distance);
    }
    std::sort(list.begin(), list.end(), [&](const DrawItem* a, const DrawItem* b) {
        if (a->ground != b->ground) return b->ground;
        float na = nearestOfMesh[a->mesh], nb = nearestOfMesh[b->mesh];
        if (na != nb) return na < nb;
        if (a->mesh != b->mesh) return a->mesh < b->mesh;
        if (a->receives != b->receives) return a->receives;
        return a->distance < b->distance;
    });
    return list;
}

}  // namespace

void GlRenderer::Impl::releaseSceneTarget() {
    gl::deleteColorDepthTarget(sceneFbo, sceneColor, sceneDepth);
    sceneWidth = sceneHeight = 0;
}

void GlRenderer::Impl::bindTarget(int width, int height) {
    int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    if (scale >= 1.0f) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    if (w != sceneWidth || h != sceneHeight) {
        releaseSceneTarget();
        gl::createColorDepthTarget(w, h, sceneFbo, sceneColor, sceneDepth);
        sceneWidth = w;
        sceneHeight = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, w, h);
}

void GlRenderer::Impl::stretchToScreen(int width, int height) {
    if (scale >= 1.0f) return;
    // One textured triangle: a scaled framebuffer blit is a slow path in software rasterisers.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    upscale.use();
    upscale.set("uView", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

void GlRenderer::Impl::updateShadowMap(const View& view, const Sun& sun) {
    bool due = !shadowMapValid || frame % 2 == 0 || sun.direction != shadowSunDirection;
    if (!due) return;
    Mat4 lightViewProj = shadowMatrix(view, sun);
    std::vector<const DrawItem*> casters = opaqueInView(items, render::Frustum(lightViewProj), true, nearestOfMesh);
    std::vector<Caster> record = recordOf(casters);
    if (shadowMapValid && lightViewProj == shadowViewProj && record == shadowCasters) return;
    shadowCasters = std::move(record);
    shadowViewProj = lightViewProj;
    shadowSunDirection = sun.direction;
    std::vector<const DrawItem*> still, moving;
    splitByMotion(casters, still, moving);
    timer.begin("shadows");
    if (moving.empty()) {
        drawShadows(shadowFbo, lightViewProj, casters, true);
    } else {
        drawOverStill(lightViewProj, still, moving);
    }
    timer.end();
    startRasterising();
    shadowMapValid = true;
}

void GlRenderer::Impl::splitByMotion(const std::vector<const DrawItem*>& casters, std::vector<const DrawItem*>& still,
                                     std::vector<const DrawItem*>& moving) {
    // Casters out of the shadow volume are forgotten; one that comes (back) into it counts as still.
    std::unordered_map<const void*, CasterMotion> seen;
    seen.reserve(casters.size());
    for (const DrawItem* c : casters) {
        Caster now{c->source, c->mesh, c->model};
        long movedAt = frame - kStillFrames;
        if (auto before = casterMotion.find(c->source); before != casterMotion.end())
            movedAt = before->second.last == now ? before->second.movedAt : frame;
        seen[c->source] = {now, movedAt};
        (frame - movedAt >= kStillFrames ? still : moving).push_back(c);
    }
    casterMotion = std::move(seen);
}

void GlRenderer::Impl::drawOverStill(const Mat4& lightViewProj, const std::vector<const DrawItem*>& still,
                                     const std::vector<const DrawItem*>& moving) {
    std::vector<Caster> record = recordOf(still);
    if (!stillMapValid || lightViewProj != stillViewProj || record != stillCasters) {
        drawShadows(stillFbo, lightViewProj, still, true);
        stillCasters = std::move(record);
        stillViewProj = lightViewProj;
        stillMapValid = true;
    }
    // A same-size depth copy is a plain memory copy in a software rasteriser, far cheaper than
    // drawing the still casters again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo);
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    drawShadows(shadowFbo, lightViewProj, moving, false);
}

void GlRenderer::Impl::drawShadows(unsigned fbo, const Mat4& lightViewProj, const std::vector<const DrawItem*>& casters,
                                   bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin parts (planks, visors) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth.use();
    depth.set("uLightViewProj", lightViewProj);
    drawBatched(casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Impl::drawSky(const View& view, const Sun& sun) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.use();
    sky.set("uInverseViewProj", glm::inverse(view.viewProj));
    sky.set("uCameraPosition", view.position);
    sky.set("uSunDirection", sun.direction);
    sky.set("uSunColor", sun.color);
    sky.set("uZenith", sun.zenith);
    sky.set("uHorizon", sun.horizon);
    sky.set("uGround", sun.ground);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, shaders::kSkyColumns * shaders::kSkyRows * 6);
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::Impl::markReceivers(bool shadows) {
    render::Frustum volume(shadowViewProj);
    for (DrawItem& it : items) it.receives = shadows && volume.touches(it.center, it.radius);
}

void GlRenderer::Impl::setLitUniforms(const View& view, const Sun& sun) {
    // Meshes wind counter-clockwise by the right-hand rule; in our left-handed view that is clockwise.
    glFrontFace(GL_CW);
    for (GlProgram* program : {&lit, &litShadowed}) {
        program->use();
        program->set("uViewProj", view.viewProj);
        program->set("uLightViewProj", shadowViewProj);
        program->set("uSunDirection", sun.direction);
        program->set("uSunColor", sun.color);
        program->set("uSkyAmbient", sun.skyAmbient);
        program->set("uGroundAmbient", sun.groundAmbient);
        program->set("uFogColor", sun.horizon);
        program->set("uFogDensity", view.fogDensity(sun.fogDensity));
        program->set("uCameraPosition", view.position);
        setFlashLights(*program);
    }
    litShadowed.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    setShadowFilter(view.graphics.detail >= 2);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Impl::setShadowFilter(bool soft) {
    if (soft == softShadows) return;
    // Soft: one linear-filtered compare blends four texels (2x2 PCF); hard: one texel, a fifteenth
    // of the frame less on a software rasteriser, with stepped edges.
    GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    softShadows = soft;
}

void GlRenderer::Impl::drawOpaque(const View& view, const Sun& sun) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    setLitUniforms(view, sun);
    std::vector<const DrawItem*> visible = opaqueInView(items, render::Frustum(view.viewProj), false, nearestOfMesh);
    // What stands on the ground is rasterised while the ground is prepared, the ground while the
    // sky, the effects and the UI are.
    auto ground = std::find_if(visible.begin(), visible.end(), [](const DrawItem* it) { return it->ground; });
    auto standing = static_cast<size_t>(ground - visible.begin());
    std::span<const DrawItem* const> all(visible.data(), visible.size());
    drawBatched(all.first(standing), true);
    startRasterising();
    drawBatched(all.subspan(standing), true);
    startRasterising();
    drawn = static_cast<int>(visible.size());
}

void GlRenderer::Impl::drawSeeThrough(const View& view, const Sun& sun) {
    std::vector<const DrawItem*> seeThrough;
    render::Frustum frustum(view.viewProj);
    for (const DrawItem& it : items)
        if (it.color.w < 0.99f && frustum.touches(it.center, it.radius)) seeThrough.push_back(&it);
    if (seeThrough.empty()) return;
    setLitUniforms(view, sun);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Farthest first, each over what is behind it.
    std::sort(seeThrough.begin(), seeThrough.end(), [](auto* a, auto* b) { return a->distance > b->distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatched(seeThrough, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Impl::drawEffects(const View& view) {
    unlit.use();
    unlit.set("uViewProj", view.viewProj);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Dust, blood, smoke and debris over what is behind them; then flashes, fire and tracers,
    // whose light adds up.
    for (bool glowing : {false, true}) {
        const auto& shapes = glowing ? effectShapes.glowing : effectShapes.solid;
        std::vector<DrawItem> items;
        items.reserve(shapes.size());
        for (const effects::Shape& s : shapes) items.push_back({nullptr, s.mesh, s.model, s.color, false, 0});
        std::vector<const DrawItem*> list;
        for (const DrawItem& it : items) list.push_back(&it);
        glBlendFunc(GL_SRC_ALPHA, glowing ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        drawBatched(list);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Impl::setFlashLights(GlProgram& program) const {
    static const char* const positions[] = {"uFlash[0]", "uFlash[1]", "uFlash[2]", "uFlash[3]"};
    static const char* const colors[] = {"uFlashColor[0]", "uFlashColor[1]", "uFlashColor[2]", "uFlashColor[3]"};
    const auto& lights = effectShapes.lights;
    for (size_t i = 0; i < lights.size(); ++i) {
        program.set(positions[i], Vec4(lights[i].position, lights[i].reach));
        program.set(colors[i], lights[i].color);
    }
    program.set("uFlashCount", static_cast<int>(lights.size()));
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) { return impl_->init(error); }

void GlRenderer::shutdown() { impl_->release(); }

void GlRenderer::drawBackdrop(int width, int height, const Vec4& top, const Vec4& bottom) {
    Impl& r = *impl_;
    glViewport(0, 0, width, height);
    r.drawn = 0;
    r.drawCalls = 1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    r.backdrop.use();
    r.backdrop.set("uTop", Vec3(top));
    r.backdrop.set("uBottom", Vec3(bottom));
    glBindVertexArray(r.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

Mat4 GlRenderer::viewProjection(int width, int height) const { return impl_->makeView(width, height).viewProj; }

void GlRenderer::draw(int width, int height, const ScreenRect* only) {
    Impl& r = *impl_;
    glViewport(0, 0, width, height);
    r.drawn = 0;
    r.drawCalls = 0;
    View view = r.makeView(width, height);
    effects::shapesAt(Time::time(), r.effectShapes);
    Sun sun;
    bool sunFound = false;
    r.items.clear();
    if (view.hasCamera)
        for (const GameObject* root : World::get().roots()) r.collect(*root, sun, view, sunFound);
    effects::keepBrightest(r.effectShapes.lights);
    bool shadows = sunFound && !r.items.empty() && view.graphics.shadows;
    ++r.frame;
    if (shadows)
        r.updateShadowMap(view, sun);
    else
        r.forgetShadowMaps();
    r.markReceivers(shadows);
    r.bindTarget(width, height);
    if (only) r.clipTo(*only);
    glClear(GL_DEPTH_BUFFER_BIT);  // the sky paints every pixel the meshes leave
    if (only) r.coverLensCorners(*only, width, height);
    if (view.hasCamera) {
        r.timer.begin("opaque");
        r.drawOpaque(view, sun);
        r.timer.end();
    }
    r.timer.begin("sky");
    r.drawSky(view, sun);
    r.timer.end();
    if (view.hasCamera) {
        r.timer.begin("effects");
        r.drawSeeThrough(view, sun);
        if (view.graphics.effects) r.drawEffects(view);
        r.timer.end();
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    r.timer.begin("upscale");
    if (only) glScissor(only->x, only->y, only->width, only->height);
    r.stretchToScreen(width, height);
    r.timer.end();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::Impl::coverLensCorners(const ScreenRect& lens, int width, int height) {
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    float side = static_cast<float>(lens.width);
    Vec2 center((static_cast<float>(lens.x) + side * 0.5f) / w * 2.0f - 1.0f,
                (static_cast<float>(lens.y) + side * 0.5f) / h * 2.0f - 1.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_CULL_FACE);
    lensRing.use();
    lensRing.set("uCenter", center);
    lensRing.set("uRadius", Vec2(side / w, side / h));
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, shaders::kLensRingSegments * 6);
    ++drawCalls;
    glDepthFunc(GL_LESS);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::Impl::clipTo(const ScreenRect& rect) {
    // The target may be the smaller view: the same part of it.
    float s = scale >= 1.0f ? 1.0f : scale;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(static_cast<float>(rect.x) * s), static_cast<int>(static_cast<float>(rect.y) * s),
              static_cast<int>(std::ceil(static_cast<float>(rect.width) * s)) + 1,
              static_cast<int>(std::ceil(static_cast<float>(rect.height) * s)) + 1);
}

void GlRenderer::beginUi() { impl_->timer.begin("ui"); }

void GlRenderer::endFrame() {
    impl_->timer.end();
    impl_->timer.nextFrame();
}

std::vector<std::pair<std::string, double>> GlRenderer::passTimes() const {
    std::vector<std::pair<std::string, double>> out;
    for (const GlPassTimer::Pass& p : impl_->timer.passes()) out.emplace_back(p.name, p.ms);
    return out;
}

std::vector<std::pair<std::string, double>> GlRenderer::passMeans() const {
    std::vector<std::pair<std::string, double>> out;
    int frames = std::max(1, impl_->timer.framesTotalled());
    for (const GlPassTimer::Pass& p : impl_->timer.passes()) out.emplace_back(p.name, p.totalMs / frames);
    return out;
}

void GlRenderer::restartPassMeans() { impl_->timer.restartTotals(); }

void GlRenderer::setRenderScale(float scale) { impl_->scale = std::clamp(scale, 0.5f, 1.0f); }

float GlRenderer::renderScale() const { return impl_->scale; }

std::string GlRenderer::description() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + ", OpenGL " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

int GlRenderer::drawnObjects() const { return impl_->drawn; }

int GlRenderer::drawCalls() const { return impl_->drawCalls; }

}  // namespace o17
