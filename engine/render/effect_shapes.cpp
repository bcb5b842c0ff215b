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
constexpr float kTracerLength = 2.5f;  ///< metres of the streak

const render::Mesh* ball() { return render::meshFor("sphere", Vec3(1, 1, 1)); }
const render::Mesh* chunk() { return render::meshFor("box", Vec3(1, 1, 1)); }

/// A repeatable pseudo-random number in [-1, 1] from an effect's seed and a salt.
float scatter(unsigned seed, unsigned salt) {
    unsigned h = (seed ^ (salt * 0x9E3779B9u)) * 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

Mat4 placed(const Vec3& at, const Vec3& size) { return glm::scale(glm::translate(Mat4(1), at), size); }

Mat4 aimed(const Vec3& at, const Vec3& direction, const Vec3& size) {
    return glm::translate(Mat4(1), at) * glm::mat4_cast(math::lookRotation(direction)) * glm::scale(Mat4(1), size);
}

void muzzleFlash(const Effect& e, float age, Shapes& out) {
    Vec3 size = Vec3(0.12f, 0.12f, 0.35f) * e.radius;
    out.glowing.push_back({ball(), aimed(e.position + e.direction * (size.z * 0.5f), e.direction, size),
                           {1.0f, 0.75f, 0.35f, 0.8f * (1.0f - age)}});
    out.lights.push_back({e.position, 6.0f, Vec3(1.0f, 0.75f, 0.4f) * (2.0f * (1.0f - age))});
}

/// The streak flies from the gun to the hit along its travel as its life runs.
void tracer(const Effect& e, float age, Shapes& out) {
    float length = math::distance(e.position, e.end);
    float streak = std::min(kTracerLength, length);
    Vec3 head = e.position + e.direction * std::min(length, streak + (length - streak) * age);
    Vec3 middle = head - e.direction * (streak * 0.5f);
    out.glowing.push_back({ball(), aimed(middle, e.direction, {0.025f, 0.025f, streak}), {1.0f, 0.9f, 0.55f, 0.9f}});
}

/// A few balls thrown out along the surface's normal, swelling and fading: grey-brown dust, or a
/// smaller red spray of blood.
void puff(const Effect& e, float age, Shapes& out) {
    bool blood = e.kind == Effect::Kind::Blood;
    Vec4 color = blood ? Vec4(0.55f, 0.02f, 0.02f, 0.85f * (1.0f - age)) : Vec4(0.55f, 0.5f, 0.42f, 0.7f * (1.0f - age));
    float size = e.radius * (blood ? 0.6f : 1.0f) * (0.4f + age);
    for (int i = 0; i < kPuffBalls; ++i) {
        auto k = static_cast<unsigned>(i);
        Vec3 spread(scatter(e.seed, k * 3), scatter(e.seed, k * 3 + 1), scatter(e.seed, k * 3 + 2));
        Vec3 at = e.position + (e.direction + spread * 0.5f) * (0.5f * age + 0.05f);
        out.solid.push_back({ball(), placed(at, Vec3(size)), color});
    }
}

/// A white flash at the start, a fireball that swells and cools, a dimmer shock of dust and
/// chunks thrown out that fall under gravity.
void explosion(const Effect& e, float age, Shapes& out) {
    float t = age * e.life;
    if (age < 0.15f) out.glowing.push_back({ball(), placed(e.position, Vec3(e.radius * 1.5f)), {1, 0.95f, 0.8f, 1.0f - age / 0.15f}});
    float fire = e.radius * (0.35f + 0.65f * std::sqrt(age));
    out.glowing.push_back({ball(), placed(e.position, Vec3(fire * 2.0f)), {1.0f, 0.55f - 0.35f * age, 0.15f, (1.0f - age) * 0.9f}});
    out.solid.push_back({ball(), placed(e.position, Vec3(fire * 2.6f)), {0.35f, 0.32f, 0.28f, (1.0f - age) * 0.45f}});
    for (int i = 0; i < kDebrisPieces; ++i) {
        auto k = static_cast<unsigned>(i);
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
    if (!ball() || !chunk()) return;
    for (const Effect& e : alive(now)) {
        float a = age(e, now);
        switch (e.kind) {
            case Effect::Kind::MuzzleFlash: muzzleFlash(e, a, out); break;
            case Effect::Kind::Tracer: tracer(e, a, out); break;
            case Effect::Kind::Dust:
            case Effect::Kind::Blood: puff(e, a, out); break;
            case Effect::Kind::Explosion: explosion(e, a, out); break;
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
