// SPDX-License-Identifier: MIT
// Implements the shapes the live effects take this frame for the renderer.
#include "engine/render/effect_shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace o17::effects {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kDebrisPieces = 10;
constexpr int kPuffBalls = 3;
constexpr unsigned kSmokeBalls = 6;
constexpr float kTracerLength = 2.5f;  ///< metres of the streak

const render::Mesh* ball() { return render::meshFor("sphere", Vec3(1, 1, 1)); }
const render::Mesh* chunk() { return render::meshFor("box", Vec3(1, 1, 1)); }
const render::Mesh* disc() { return render::meshFor("cylinder", Vec3(1, 1, 1)); }

/// A repeatable pseudo-random number in [-1, 1] from an effect's seed and a salt.
float scatter(unsigned seed, unsigned salt) {
    unsigned h = (seed ^ (salt * 0x9E3779B9u)) * 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // The low 16 bits run from 0 to 65535, so the division gives 0 to 2 and the subtraction shifts
    // that to -1 to 1.
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

Mat4 placed(const Vec3& at, const Vec3& size) { return glm::scale(glm::translate(Mat4(1), at), size); }

Mat4 aimed(const Vec3& at, const Vec3& direction, const Vec3& size) {
    // Applied right to left: scaling comes first, in the mesh's own axes, so size.z stretches
    // along the direction once rotated.
    return glm::translate(Mat4(1), at) * glm::mat4_cast(math::lookRotation(direction)) * glm::scale(Mat4(1), size);
}

void muzzleFlash(const Effect& e, float age, Shapes& out) {
    Vec3 size = Vec3(0.12f, 0.12f, 0.35f) * e.radius;
    // Moved forward by half its length so the flash extends ahead of the position; at radius 1 the
    // centre sits 0.175 in front.
    out.glowing.push_back({ball(), aimed(e.position + e.direction * (size.z * 0.5f), e.direction, size),
                           {1.0f, 0.75f, 0.35f, 0.8f * (1.0f - age)}});
    out.lights.push_back({e.position, 6.0f, Vec3(1.0f, 0.75f, 0.4f) * (2.0f * (1.0f - age))});
}

/// The streak flies from the gun to the hit along its travel as its life runs.
void tracer(const Effect& e, float age, Shapes& out) {
    float length = math::distance(e.position, e.end);
    float streak = std::min(kTracerLength, length);
    // The head starts one streak length out, so the tail begins at the gun. Over 42.5 metres it
    // goes from 2.5 through 22.5 at half age to 42.5; a shot shorter than the streak fills the
    // whole path and stands still.
    Vec3 head = e.position + e.direction * std::min(length, streak + (length - streak) * age);
    Vec3 middle = head - e.direction * (streak * 0.5f);
    out.glowing.push_back({ball(), aimed(middle, e.direction, {0.025f, 0.025f, streak}), {1.0f, 0.9f, 0.55f, 0.9f}});
}

/// The colour of what a round throws up from each surface.
Vec4 debrisColor(Effects::Surface surface) {
    switch (surface) {
        case Effects::Surface::Flesh: return {0.55f, 0.02f, 0.02f, 0.85f};
        case Effects::Surface::Metal: return {0.45f, 0.45f, 0.47f, 0.5f};
        case Effects::Surface::Wood: return {0.5f, 0.34f, 0.17f, 0.8f};
        case Effects::Surface::Earth: return {0.36f, 0.28f, 0.18f, 0.8f};
        case Effects::Surface::Hard: break;
    }
    return {0.55f, 0.5f, 0.42f, 0.7f};
}

/// A few balls thrown out along the surface's normal, swelling and fading: dust, a smaller red spray
/// of blood, splinters, dirt; metal sends a few bright sparks flying as well.
void impact(const Effect& e, float age, Shapes& out) {
    bool blood = e.surface == Effects::Surface::Flesh;
    Vec4 color = debrisColor(e.surface);
    color.w *= 1.0f - age;
    float size = e.radius * (blood ? 0.6f : 1.0f) * (0.4f + age);
    for (int i = 0; i < kPuffBalls; ++i) {
        auto k = static_cast<unsigned>(i);
        Vec3 spread(scatter(e.seed, k * 3), scatter(e.seed, k * 3 + 1), scatter(e.seed, k * 3 + 2));
        Vec3 at = e.position + (e.direction + spread * 0.5f) * (0.5f * age + 0.05f);
        out.solid.push_back({ball(), placed(at, Vec3(size)), color});
    }
    if (e.surface != Effects::Surface::Metal || age > 0.4f) return;
    for (unsigned k = 0; k < 4; ++k) {
        Vec3 throwOut = math::normalized(e.direction + Vec3(scatter(e.seed, 20 + k), scatter(e.seed, 30 + k), scatter(e.seed, 40 + k)));
        Vec3 at = e.position + throwOut * (2.5f * age * e.life);
        out.glowing.push_back({ball(), aimed(at, throwOut, {0.012f, 0.012f, 0.12f}), {1.0f, 0.8f, 0.4f, 1.0f - age / 0.4f}});
    }
}

/// Grey balls that rise, swell and thin out over the blast's place.
void smoke(const Effect& e, float age, Shapes& out) {
    float t = age * e.life;
    for (unsigned k = 0; k < kSmokeBalls; ++k) {
        Vec3 drift(scatter(e.seed, 60 + k) * e.radius * 0.6f, 0.8f + 0.8f * std::fabs(scatter(e.seed, 70 + k)),
                   scatter(e.seed, 80 + k) * e.radius * 0.6f);
        Vec3 at = e.position + Vec3(drift.x * std::sqrt(age), drift.y * t * 1.2f, drift.z * std::sqrt(age));
        float size = e.radius * (0.9f + 1.4f * std::sqrt(age)) * (0.7f + 0.3f * std::fabs(scatter(e.seed, 90 + k)));
        float grey = 0.22f + 0.12f * age;
        // Thick once the fireball has gone, thinning out to nothing.
        float thick = std::min(1.0f, age * 6.0f) * (1.0f - age) * 0.55f;
        out.solid.push_back({ball(), placed(at, Vec3(size)), {grey, grey, grey * 0.95f, thick}});
    }
}

/// A turn that stands the up axis along `normal`.
Quat upAlong(const Vec3& normal) {
    Vec3 across = std::fabs(normal.x) < 0.9f ? math::kRight : Vec3(0, 0, 1);
    return math::lookRotation(math::normalized(math::cross(across, normal)), normal);
}

/// A dark disc lying on the ground, a little above it so it does not flicker with the ground.
void scorch(const Effect& e, float age, Shapes& out) {
    Vec3 at = e.position + e.direction * 0.03f;
    Mat4 lying = glm::translate(Mat4(1), at) * glm::mat4_cast(upAlong(e.direction)) *
                 glm::scale(Mat4(1), Vec3(e.radius * 2.0f, 0.01f, e.radius * 2.0f));
    float fade = age < 0.8f ? 1.0f : (1.0f - age) / 0.2f;
    out.solid.push_back({disc(), lying, {0.05f, 0.045f, 0.04f, 0.8f * fade}});
}

/// A brass case thrown to the gun's right and up, tumbling as it falls.
void shell(const Effect& e, float age, Shapes& out) {
    float t = age * e.life;
    Vec3 velocity = e.direction * (1.6f + 0.4f * scatter(e.seed, 1)) + Vec3(0, 1.4f + 0.3f * scatter(e.seed, 2), 0) +
                    Vec3(0, 0, 0.3f * scatter(e.seed, 3));
    Vec3 at = e.position + velocity * t - Vec3(0, 0.5f * kGravity * t * t, 0);
    Vec3 axis = math::normalized(Vec3(scatter(e.seed, 4), 1.0f, scatter(e.seed, 5)));
    Mat4 tumbling = glm::translate(Mat4(1), at) * glm::rotate(Mat4(1), t * 25.0f, axis) *
                    glm::scale(Mat4(1), Vec3(0.012f, 0.035f, 0.012f));
    out.solid.push_back({disc(), tumbling, {0.8f, 0.62f, 0.22f, 1.0f}});
}

/// A white flash at the start, a fireball that swells and cools, a dimmer shock of dust and
/// chunks thrown out that fall under gravity.
void explosion(const Effect& e, float age, Shapes& out) {
    // Back to seconds, which the debris needs for its velocity and gravity terms.
    float t = age * e.life;
    if (age < 0.15f) out.glowing.push_back({ball(), placed(e.position, Vec3(e.radius * 1.5f)), {1, 0.95f, 0.8f, 1.0f - age / 0.15f}});
    // The square root makes the growth fast at first: at a quarter of its life the fireball
    // already has 0.675 of the effect's radius.
    float fire = e.radius * (0.35f + 0.65f * std::sqrt(age));
    out.glowing.push_back({ball(), placed(e.position, Vec3(fire * 2.0f)), {1.0f, 0.55f - 0.35f * age, 0.15f, (1.0f - age) * 0.9f}});
    out.solid.push_back({ball(), placed(e.position, Vec3(fire * 2.6f)), {0.35f, 0.32f, 0.28f, (1.0f - age) * 0.45f}});
    for (int i = 0; i < kDebrisPieces; ++i) {
        auto k = static_cast<unsigned>(i);
        // The vertical part stays between 0.8 and 1.4 before scaling, so chunks always start
        // upwards; with radius 2 that is 4 to 7 metres per second.
        Vec3 velocity = Vec3(scatter(e.seed, k * 4), 0.8f + 0.6f * std::fabs(scatter(e.seed, k * 4 + 1)), scatter(e.seed, k * 4 + 2)) *
                        (e.radius * 2.5f);
        Vec3 at = e.position + velocity * t - Vec3(0, 0.5f * kGravity * t * t, 0);
        float size = 0.08f + 0.06f * std::fabs(scatter(e.seed, k * 4 + 3));
        out.solid.push_back({chunk(), placed(at, Vec3(size)), {0.18f, 0.16f, 0.14f, 1.0f - age * age}});
    }
    out.lights.push_back({e.position, e.radius * 5.0f, Vec3(1.0f, 0.7f, 0.35f) * (4.0f * (1.0f - age))});
}

}  // namespace

void shapesAt(double now, Shapes& out) {
    out.glowing.clear();
    out.solid.clear();
    out.lights.clear();
    if (!ball() || !chunk() || !disc()) return;
    for (const Effect& e : alive(now)) {
        float a = age(e, now);
        switch (e.kind) {
            case Effect::Kind::MuzzleFlash: muzzleFlash(e, a, out); break;
            case Effect::Kind::Tracer: tracer(e, a, out); break;
            case Effect::Kind::Impact: impact(e, a, out); break;
            case Effect::Kind::Explosion: explosion(e, a, out); break;
            case Effect::Kind::Smoke: smoke(e, a, out); break;
            case Effect::Kind::Scorch: scorch(e, a, out); break;
            case Effect::Kind::Shell: shell(e, a, out); break;
        }
    }
    keepBrightest(out.lights);
}

void keepBrightest(std::vector<FlashLight>& lights) {
    std::sort(lights.begin(), lights.end(),
              [](const FlashLight& a, const FlashLight& b) { return math::length(a.color) > math::length(b.color); });
    if (lights.size() > kMaxFlashLights) lights.resize(kMaxFlashLights);
}

}  // namespace o17::effects
