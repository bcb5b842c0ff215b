// SPDX-License-Identifier: MIT
// Scene queries against a level of 1,000 static colliders: the cost of going through
// platform/physics.h over a raw Bullet ray test on the same world, ray-cast-all and sphere casts
// over a closest ray, and rays per second. Ratios are measured in the same run.
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register.h"
#include "platform/physics.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <random>
#include <vector>

namespace o17 {
namespace {

using Clock = std::chrono::steady_clock;

struct Ray {
    Vec3 origin, direction;
};

constexpr float kRayLength = 60.0f;

/// A 200 m square floor with 1,000 boxes and posts scattered on it, and a fixed set of rays.
class QueryLevel {
public:
    static QueryLevel& get() {
        static QueryLevel level;
        return level;
    }
    std::vector<Ray> rays;

private:
    QueryLevel() {
        if (!Registry::get().find("BoxCollider")) registerPhysicsTypes();
        World::get().reset();
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> across(-100, 100), size(0.5f, 4), height(0.5f, 6), unit(-1, 1);
        GameObject* floor = createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < 999; ++i) {
            GameObject* go = createObject("Obstacle");
            go->layer = i % 8;
            float h = height(rng);
            go->transform().setPosition({across(rng), h / 2, across(rng)});
            go->transform().setEulerAngles({0, across(rng) * 1.8f, 0});
            if (i % 3 == 0) {
                auto* c = go->addComponent<CapsuleCollider>();
                c->radius = size(rng) / 4;
                c->height = h;
            } else {
                go->addComponent<BoxCollider>()->size = {size(rng), h, size(rng)};
            }
        }
        Physics::syncTransforms();
        for (int i = 0; i < 4096; ++i) {
            Vec3 dir = math::normalized({unit(rng), unit(rng) * 0.2f, unit(rng)});
            rays.push_back({{across(rng), 1.0f + height(rng) * 0.2f, across(rng)}, dir});
        }
    }
};

btCollisionWorld* bullet() { return PhysicsSystem::get().world().bulletWorld(); }

/// The same closest-hit ray straight on Bullet: the floor any wrapper is measured against.
bool rawRay(const Ray& r) {
    btVector3 from(r.origin.x, r.origin.y, r.origin.z);
    Vec3 end = r.origin + r.direction * kRayLength;
    btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    bullet()->rayTest(from, to, cb);
    return cb.hasHit();
}

bool platformRay(const Ray& r) {
    RaycastHit hit;
    return Physics::raycast(r.origin, r.direction, &hit, kRayLength);
}

size_t platformRayAll(const Ray& r) { return Physics::raycastAll(r.origin, r.direction, kRayLength).size(); }

bool platformSphere(const Ray& r) {
    RaycastHit hit;
    return Physics::sphereCast(r.origin, 0.3f, r.direction, &hit, kRayLength);
}

/// Runs `fn` over every ray and returns the nanoseconds per call.
template <class Fn>
double timePerRay(const std::vector<Ray>& rays, Fn fn) {
    auto t0 = Clock::now();
    for (const Ray& r : rays) benchmark::DoNotOptimize(fn(r));
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / static_cast<double>(rays.size());
}

/// Interleaves the two sides so that cache state and clock drift hit both alike.
template <class A, class B>
void compare(benchmark::State& state, A measured, B baseline, const char* measuredName, const char* baselineName) {
    const auto& rays = QueryLevel::get().rays;
    double a = 0, b = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        b += timePerRay(rays, baseline);
        a += timePerRay(rays, measured);
        ++rounds;
    }
    state.counters[measuredName] = a / static_cast<double>(rounds);
    state.counters[baselineName] = b / static_cast<double>(rounds);
    state.counters["ratio"] = a / b;
}

void BM_RaycastVsRawBullet(benchmark::State& state) {
    compare(state, platformRay, rawRay, "ns_platform", "ns_raw_bullet");  // goal: ratio <= 1.1
}
BENCHMARK(BM_RaycastVsRawBullet)->Unit(benchmark::kMillisecond);

void BM_RaycastAllVsRaycast(benchmark::State& state) {
    compare(state, platformRayAll, platformRay, "ns_raycast_all", "ns_raycast");  // goal: ratio <= 1.5
}
BENCHMARK(BM_RaycastAllVsRaycast)->Unit(benchmark::kMillisecond);

void BM_SphereCastVsRaycast(benchmark::State& state) {
    compare(state, platformSphere, platformRay, "ns_sphere_cast", "ns_raycast");  // goal: ratio <= 4
}
BENCHMARK(BM_SphereCastVsRaycast)->Unit(benchmark::kMillisecond);

void BM_RaysPerSecond(benchmark::State& state) {
    const auto& rays = QueryLevel::get().rays;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(platformRay(rays[i++ % rays.size()]));
    state.counters["rays_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaysPerSecond);

/// What bringing 1,000 bodies to their objects costs (done in every physics step and before the
/// first query of a frame).
void BM_SyncTransforms(benchmark::State& state) {
    QueryLevel::get();
    for (auto _ : state) Physics::syncTransforms();
    state.counters["colliders"] = static_cast<double>(PhysicsSystem::get().world().bodyCount());
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace o17
