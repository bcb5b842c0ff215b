// SPDX-License-Identifier: MIT
// Implements the character mover: collide-and-slide of a vertical capsule in three passes.
#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

namespace o17 {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-5f;
}  // namespace

CharacterMover::CharacterMover(PhysicsWorld& world, BodyId self, const MoverShape& shape)
    : world_(world), self_(self), shape_(shape) {
    // Clamping keeps the capsule well formed: a height below two radii becomes a sphere.
    shape_.radius = std::max(shape_.radius, 0.01f);
    shape_.height = std::max(shape_.height, 2 * shape_.radius);
    shape_.skinWidth = std::max(shape_.skinWidth, 0.001f);
    shape_.stepOffset = std::max(shape_.stepOffset, 0.0f);
}

MoveResult CharacterMover::move(const Vec3& center, const Vec3& delta, MoveMemo* memo) {
    if (!memo) return collideAndSlide(center, delta);
    // The mover's own moves do not count as changes it sees, and its sweeps change nothing else.
    const uint64_t seen = world_.changesSeenBy(self_);
    // All comparisons are exact, so any difference in input or world change count leads to a fresh
    // calculation.
    const bool repeated = memo->self == self_ && memo->shape == shape_ && memo->center == center &&
                          memo->delta == delta && memo->worldChanges == seen;
    if (repeated)
        world_.setPose(self_, memo->result.center, Quat(1, 0, 0, 0));
    else
        *memo = {self_, shape_, center, delta, seen, collideAndSlide(center, delta)};
    return memo->result;
}

MoveResult CharacterMover::collideAndSlide(const Vec3& center, const Vec3& delta) {
    Vec3 start = depenetrate(center);
    Vec3 horizontal(delta.x, 0, delta.z);
    bool walking = math::length(horizontal) > kTiny;
    // A purely vertical move needs no step, so it skips the lift.
    float lift = walking ? shape_.stepOffset : 0.0f;
    Pass p = run(start, horizontal, delta.y, lift);
    // A step that ends on a surface too steep to stand on is no step: walk again without it.
    if (lift > 0 && p.landedSteep) p = run(start, horizontal, delta.y, 0);
    world_.setPose(self_, p.center, Quat(1, 0, 0, 0));
    return {p.center, static_cast<CollisionFlags>(p.flags)};
}

CharacterMover::Pass CharacterMover::run(const Vec3& start, const Vec3& horizontal, float vertical, float lift) const {
    Pass p{start};
    float rise = std::max(vertical, 0.0f);
    float lifted = liftBy(p, lift + rise, rise > 0);
    // Only the step part of the lift is taken back. With lift 0.3 and rise 0.1, a free path goes
    // up 0.4 and settles 0.3, a net 0.1; under a ceiling that stops it at 0.2, all 0.2 is taken
    // back.
    float stepped = std::min(lift, lifted);
    slide(p, horizontal);
    settle(p, stepped + std::max(-vertical, 0.0f));
    return p;
}

float CharacterMover::liftBy(Pass& p, float distance, bool reportCeiling) const {
    if (distance <= kTiny) return 0;
    WorldHit hit;
    Vec3 up = math::kUp;
    if (!sweep(p.center, p.center + up * distance, &hit)) {
        p.center += up * distance;
        return distance;
    }
    float travel = std::max(0.0f, hit.distance - shape_.skinWidth);
    p.center += up * travel;
    // Bumping a ceiling during a mere step lift is not reported.
    if (reportCeiling) p.flags |= CollisionAbove;
    return travel;
}

// Motion left after the last iteration is dropped.
void CharacterMover::slide(Pass& p, Vec3 motion) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = math::length(motion);
        if (len <= kTiny) return;
        Vec3 dir = motion / len;
        WorldHit hit;
        if (!sweep(p.center, p.center + motion, &hit)) {
            p.center += motion;
            return;
        }
        // Stopping a skin width short keeps the next sweep from starting in contact; closer hits
        // give 0, never a step back.
        float travel = std::max(0.0f, hit.distance - shape_.skinWidth);
        p.center += dir * travel;
        Vec3 n = hit.normal;
        if (!walkable(n)) {
            // Walls and steep slopes stop sideways motion as if they were vertical: no climbing them.
            p.flags |= CollisionSides;
            n.y = 0;
            if (math::length(n) <= kTiny) return;
            n = math::normalized(n);
        }
        Vec3 rest = dir * (len - travel);
        // Removes the part heading into the surface: a rest of (0.6, 0, 0) against the normal
        // (-0.707, 0, 0.707) becomes (0.3, 0, 0.3). A walkable normal keeps its y, so the motion
        // climbs the slope.
        motion = rest - n * math::dot(rest, n);
    }
}

void CharacterMover::settle(Pass& p, float distance) const {
    // Probe a little further than asked, so a mover resting on the ground reads as grounded.
    float probe = distance + 2 * shape_.skinWidth;
    Vec3 down = -math::kUp;
    WorldHit hit;
    if (!sweep(p.center, p.center + down * probe, &hit)) {
        p.center += down * distance;
        return;
    }
    // The probe can hit beyond the asked distance. With distance 0 and skin 0.02, ground 0.03
    // below is hit, yet travel clamps to 0 and the mover still counts as grounded.
    float travel = std::clamp(hit.distance - shape_.skinWidth, 0.0f, distance);
    p.center += down * travel;
    if (walkable(hit.normal)) {
        p.flags |= CollisionBelow;
        return;
    }
    // On a steep surface: the rest of the fall slides down along it, never up.
    p.landedSteep = true;
    p.flags |= CollisionSides;
    Vec3 rest = down * (distance - travel);
    Vec3 along = rest - hit.normal * math::dot(rest, hit.normal);
    if (along.y >= 0) return;
    WorldHit next;
    if (!sweep(p.center, p.center + along, &next)) {
        p.center += along;
        return;
    }
    p.center += math::normalized(along) * std::max(0.0f, next.distance - shape_.skinWidth);
}

Vec3 CharacterMover::depenetrate(const Vec3& center) {
    Vec3 c = center;
    world_.setPose(self_, c, Quat(1, 0, 0, 0));
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        Vec3 push;
        if (!world_.penetration(self_, &push) || math::length(push) <= kTiny) break;
        // The extra skin width leaves a gap. The body must be posed again before the next round,
        // because penetration is asked for the body, not for c.
        c += push + math::normalized(push) * shape_.skinWidth;
        world_.setPose(self_, c, Quat(1, 0, 0, 0));
    }
    return c;
}

bool CharacterMover::walkable(const Vec3& normal) const {
    float cosLimit = math::cos((shape_.slopeLimit + 0.01f) * math::kDeg2Rad);
    return normal.y >= cosLimit - 1e-6f;
}

bool CharacterMover::sweep(const Vec3& from, const Vec3& to, WorldHit* hit) const {
    return world_.sweepCapsule(self_, shape_.radius, shape_.height, from, to, hit);
}

}  // namespace o17
