// SPDX-License-Identifier: MIT
// Engine-internal: Bullet collision shapes made from shape descriptions, with whatever they keep
// alive (a triangle mesh's arrays).
#pragma once

#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace o17 {

class BulletShape {
public:
    virtual ~BulletShape() = default;
    /// The Bullet shape; null when the description makes no shape (an empty mesh).
    btCollisionShape* shape() { return shape_.get(); }
    /// Tight world bounds where the generic box would be loose (rotated meshes); false otherwise.
    virtual bool exactBounds(const btTransform& pose, btVector3& lo, btVector3& hi) const;

protected:
    std::unique_ptr<btCollisionShape> shape_;
};

std::unique_ptr<BulletShape> makeBulletShape(const ShapeDesc& desc);
/// A placeholder shape for bodies that collide with nothing.
std::unique_ptr<BulletShape> makeEmptyShape();

}  // namespace o17
