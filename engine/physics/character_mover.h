// SPDX-License-Identifier: MIT
// Engine-internal: collide-and-slide of a vertical capsule through a PhysicsWorld, in three passes
// (lift by the step offset, slide sideways, settle down), the way character movers usually work.
#pragma once

#include "engine/physics/physics_world.h"

namespace o17 {

struct MoverShape {
    float radius = 0.5f;
    float height = 2.0f;      ///< end to end
    float stepOffset = 0.3f;  ///< highest ledge climbed without jumping
    float slopeLimit = 45.0f; ///< steepest walkable surface, degrees from horizontal
    float skinWidth = 0.02f;  ///< gap kept from surfaces
    bool operator==(const MoverShape&) const = default;
};

struct MoveResult {
    Vec3 center{0, 0, 0};  ///< where the capsule's centre ended
    CollisionFlags flags = CollisionNone;
};

/// A mover's last move, asked and answered. The same move from the same place in a world that has
/// not changed since ends the same way: a character standing still costs no sweeps.
struct MoveMemo {
    BodyId self;
    MoverShape shape;
    Vec3 center{0, 0, 0}, delta{0, 0, 0};
    uint64_t worldChanges = 0;
    MoveResult result;
};

class CharacterMover {
public:
    /// `self` is the mover's own body (excluded from its sweeps); it is moved along.
    CharacterMover(PhysicsWorld& world, BodyId self, const MoverShape& shape);

    /// Moves the capsule centred at `center` by `delta` and returns where it stopped. With a
    /// memo, a move that repeats the last one in an unchanged world is answered from it.
    MoveResult move(const Vec3& center, const Vec3& delta, MoveMemo* memo = nullptr);

private:
    struct Pass {
        Vec3 center;
        unsigned flags = CollisionNone;
        bool landedSteep = false;
    };
    MoveResult collideAndSlide(const Vec3& center, const Vec3& delta);
    Pass run(const Vec3& start, const Vec3& horizontal, float vertical, float lift) const;
    float liftBy(Pass& p, float distance, bool reportCeiling) const;
    void slide(Pass& p, Vec3 motion) const;
    void settle(Pass& p, float distance) const;
    Vec3 depenetrate(const Vec3& center);
    bool walkable(const Vec3& normal) const;
    bool sweep(const Vec3& from, const Vec3& to, WorldHit* hit) const;

    PhysicsWorld& world_;
    BodyId self_;
    MoverShape shape_;
};

}  // namespace o17
