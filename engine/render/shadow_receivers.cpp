#include "engine/render/shadow_receivers.h"

#include "engine/render/frustum.h"

#include <algorithm>

namespace o17::render {
namespace {

/// A bounding sphere as the sun sees it, in metres: across the light (x, y) and along it, away
/// from the sun (z).
struct SunSphere {
    Vec3 center;
    float radius;
};

SunSphere seenFromSun(const SunView& sun, const ShadowSubject& s) {
    Vec4 clip = sun.viewProj * Vec4(s.center, 1);
    return {Vec3(clip) * sun.metresPerUnit, s.radius};
}

/// Whether the shadow of `caster` can reach `receiver`: they overlap across the light, and the
/// caster starts nearer the sun than the receiver ends.
bool shadowReaches(const SunSphere& caster, const SunSphere& receiver) {
    float reach = caster.radius + receiver.radius;
    Vec2 apart = Vec2(receiver.center) - Vec2(caster.center);
    return glm::dot(apart, apart) < reach * reach &&
           caster.center.z - caster.radius < receiver.center.z + receiver.radius;
}

bool standsOnTheGround(const ShadowSubject& s) { return s.casts && !s.ground; }

}  // namespace

std::vector<bool> shadowReceivers(const std::vector<ShadowSubject>& subjects, const SunView& sun, bool exact) {
    std::vector<bool> receives(subjects.size());
    Frustum volume(sun.viewProj);
    for (size_t i = 0; i < subjects.size(); ++i) receives[i] = volume.touches(subjects[i].center, subjects[i].radius);
    if (exact) return receives;
    std::vector<SunSphere> standing;
    for (size_t i = 0; i < subjects.size(); ++i)
        if (receives[i] && standsOnTheGround(subjects[i])) standing.push_back(seenFromSun(sun, subjects[i]));
    for (size_t i = 0; i < subjects.size(); ++i) {
        if (!receives[i] || standsOnTheGround(subjects[i])) continue;
        SunSphere receiver = seenFromSun(sun, subjects[i]);
        receives[i] = std::any_of(standing.begin(), standing.end(),
                                  [&](const SunSphere& caster) { return shadowReaches(caster, receiver); });
    }
    return receives;
}

}  // namespace o17::render
