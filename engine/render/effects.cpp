// SPDX-License-Identifier: MIT
// Implements the effects alive now (flashes, fire, dust, blood, tracers), for the renderer.
#include "engine/render/effects.h"

#include "platform/time.h"

#include <algorithm>

namespace o17 {
namespace {

// Keeps one shared list of short-lived effects for the renderer and the view shake. The spawn
// functions fill in an effect and hand it to add, which stamps its birth time, lifetime and seed
// and appends it. Expired entries leave when alive is called, which the shake and the count also
// do before they read the list. Births and ages are in game time, so effects age only as that
// clock moves.
constexpr float kFlashLife = 0.06f;
constexpr float kTracerLife = 0.08f;
constexpr float kImpactLife = 0.4f;
constexpr float kExplosionLife = 0.9f;
constexpr float kSmokeLife = 4.0f;
constexpr float kScorchLife = 15.0f;
constexpr float kShellLife = 0.7f;
/// The view shakes this long after a blast, by up to this much at its centre, less farther off.
constexpr float kShakeLife = 0.5f;
constexpr float kShakeAtCentre = 0.25f;
constexpr float kShakeReachRadii = 6.0f;
/// A runaway weapon cannot fill memory with flashes.
constexpr size_t kMaxEffects = 256;

std::vector<effects::Effect>& list() {
    static std::vector<effects::Effect> l;
    return l;
}

unsigned nextSeed() {
    static unsigned seed = 1;
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// Works on its own copy, so a caller can change its effect afterwards and add it again, as
// explosion does.
void add(effects::Effect e, float life) {
    e.born = Time::time();
    e.life = life;
    e.seed = nextSeed();
    auto& l = list();
    // Entries are appended in birth order, so the front one is the oldest; it makes way even with
    // life left.
    if (l.size() >= kMaxEffects) l.erase(l.begin());
    l.push_back(e);
}

/// An effect of `kind` at `at` turned along `direction` (`fallback` when that has no length).
effects::Effect facing(effects::Effect::Kind kind, const Vec3& at, const Vec3& direction, const Vec3& fallback,
                       float radius) {
    effects::Effect e;
    e.kind = kind;
    e.position = at;
    e.direction = math::length(direction) > 0.0f ? math::normalized(direction) : fallback;
    e.radius = radius;
    return e;
}

}  // namespace

namespace effects {
// Returns the shared list itself, so adding or clearing while a caller walks it would invalidate
// the walk.
const std::vector<Effect>& alive(double now) {
    auto& l = list();
    // What was shown belongs to its scene: a load drops it.
    double loaded = Time::time() - Time::timeSinceLevelLoad();
    // With the clock at 100 and the level loaded 4 seconds ago, loaded is 96: a scorch born at 95
    // goes, though its 15 seconds are not over.
    l.erase(std::remove_if(l.begin(), l.end(),
                           [now, loaded](const Effect& e) { return now > e.born + e.life || e.born < loaded; }),
            l.end());
    return l;
}

float age(const Effect& e, double now) {
    return std::clamp(static_cast<float>((now - e.born) / e.life), 0.0f, 1.0f);
}
}  // namespace effects

namespace Effects {

void muzzleFlash(const Vec3& position, const Vec3& direction, float size) {
    effects::Effect e;
    e.kind = effects::Effect::Kind::MuzzleFlash;
    e.position = position;
    e.direction = math::normalized(direction);
    e.radius = std::max(0.01f, size);
    add(e, kFlashLife);
}

void tracer(const Vec3& from, const Vec3& to) {
    effects::Effect e;
    e.kind = effects::Effect::Kind::Tracer;
    e.position = from;
    e.end = to;
    e.direction = math::normalized(to - from);
    add(e, kTracerLife);
}

void impact(const Vec3& position, const Vec3& normal, Surface surface) {
    effects::Effect e = facing(effects::Effect::Kind::Impact, position, normal, math::kUp, 0.25f);
    e.surface = surface;
    add(e, kImpactLife);
}

void explosion(const Vec3& position, float radius) {
    effects::Effect e;
    e.kind = effects::Effect::Kind::Explosion;
    e.position = position;
    e.radius = std::max(0.1f, radius);
    add(e, kExplosionLife);
    // The smoke shares the blast's position and radius but gets its own seed, and lasts 4 seconds
    // against 0.9.
    e.kind = effects::Effect::Kind::Smoke;
    add(e, kSmokeLife);
}

void scorch(const Vec3& point, const Vec3& normal, float radius) {
    add(facing(effects::Effect::Kind::Scorch, point, normal, math::kUp, std::max(0.1f, radius)), kScorchLife);
}

void shell(const Vec3& port, const Vec3& right) {
    add(facing(effects::Effect::Kind::Shell, port, right, math::kRight, 1.0f), kShellLife);
}

float shakeAt(const Vec3& viewer) {
    double now = Time::time();
    float shake = 0.0f;
    for (const effects::Effect& e : effects::alive(now)) {
        if (e.kind != effects::Effect::Kind::Explosion) continue;
        // Reaches zero after 0.5 seconds while the explosion stays listed for 0.9, so left can be
        // negative below.
        float left = 1.0f - static_cast<float>(now - e.born) / kShakeLife;
        float reach = e.radius * kShakeReachRadii;
        float near = 1.0f - math::distance(viewer, e.position) / reach;
        // Blasts do not add up; the strongest wins. A blast of radius 5 reaches 30 metres: 15
        // metres off and 0.25 seconds later, the shake is 0.25 * 0.5 * 0.5 = 0.0625.
        if (left > 0.0f && near > 0.0f) shake = std::max(shake, kShakeAtCentre * left * near);
    }
    return shake;
}

int activeCount() { return static_cast<int>(effects::alive(Time::time()).size()); }

void clear() { list().clear(); }

}  // namespace Effects
}  // namespace o17
