// SPDX-License-Identifier: MIT
// Implements the Bullet collision shapes made from shape descriptions.
#include "engine/physics/bullet_shapes.h"

#include <algorithm>
#include <cmath>

namespace o17 {

namespace {

// Turns a ShapeDesc into a Bullet shape inside a BulletShape wrapper that owns it and whatever it
// points to. makeBulletShape picks the builder by kind; boxes, spheres and capsules go into a
// ConvexShape, triangle meshes into a MeshShape that also keeps the mesh alive. Sizes are made
// positive and at least 1e-4 on the way. The ShapeDesc functions at the end fill descriptions and
// compare them, so that a caller can tell whether a shape must be built again.
constexpr float kDefaultMargin = 0.04f;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Wraps a shape that needs no outside data. It may also hold null, which is how a description
// without a usable mesh is passed on.
class ConvexShape : public BulletShape {
public:
    explicit ConvexShape(std::unique_ptr<btCollisionShape> s) { shape_ = std::move(s); }
};

std::unique_ptr<btCollisionShape> makeBox(const Vec3& half) {
    Vec3 h = glm::max(glm::abs(half), Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(bt(h));
    // The margin rounds the corners; keep it well inside thin boxes.
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({h.x, h.y, h.z})));
    return box;
}

// The description's height runs end to end, while Bullet wants just the part between the two cap
// centres. Radius 0.5 and height 2 give a cylinder of 1; height 0.6 gives 0, which leaves a sphere
// of radius 0.5. An axis other than 0 or 2 means Y.
std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis) {
    float r = std::max(std::fabs(radius), 1e-4f);
    float cylinder = std::max(0.0f, std::fabs(height) - 2 * r);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

/// A static triangle mesh with its vertex and index arrays.
class MeshShape : public BulletShape {
public:
    // Bullet reads the vertices and indices in place, so mesh_ must stay alive and its vectors
    // must not be resized while this shape exists. The body uses mesh_ because the parameter has
    // been moved from.
    MeshShape(std::shared_ptr<const TriangleMesh> mesh, const Vec3& scale) : mesh_(std::move(mesh)), scale_(scale) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh_->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(mesh_->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        arrays_.addIndexedMesh(part, PHY_INTEGER);
        auto tri = std::make_unique<btBvhTriangleMeshShape>(&arrays_, true);
        tri->setLocalScaling(bt(scale));
        shape_ = std::move(tri);
    }

    // Transforms each vertex, so the cost grows with the mesh. The scale goes in first because the
    // pose holds only rotation and position. For an empty mesh it returns false and leaves lo and
    // hi at inverted infinities.
    bool exactBounds(const btTransform& pose, btVector3& lo, btVector3& hi) const override {
        lo = btVector3(INFINITY, INFINITY, INFINITY);
        hi = -lo;
        for (const Vec3& v : mesh_->vertices) {
            btVector3 p = pose * bt(v * scale_);
            lo.setMin(p);
            hi.setMax(p);
        }
        return !mesh_->vertices.empty();
    }

private:
    std::shared_ptr<const TriangleMesh> mesh_;
    Vec3 scale_;
    btTriangleIndexVertexArray arrays_;
};

bool usableMesh(const TriangleMesh* mesh) {
    return mesh && mesh->indices.size() >= 3 && !mesh->vertices.empty();
}

}  // namespace

bool BulletShape::exactBounds(const btTransform&, btVector3&, btVector3&) const { return false; }

std::unique_ptr<BulletShape> makeBulletShape(const ShapeDesc& d) {
    switch (d.kind) {
        case ShapeDesc::Kind::Box: return std::make_unique<ConvexShape>(makeBox(d.halfExtents));
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<ConvexShape>(std::make_unique<btSphereShape>(std::max(std::fabs(d.radius), 1e-4f)));
        case ShapeDesc::Kind::Capsule:
            return std::make_unique<ConvexShape>(makeCapsule(d.radius, d.height, d.axis));
        case ShapeDesc::Kind::Mesh:
            // The wrapper itself is never null here; its shape() is, and callers must check that.
            if (!usableMesh(d.mesh.get())) return std::make_unique<ConvexShape>(nullptr);
            return std::make_unique<MeshShape>(d.mesh, d.meshScale);
    }
    return std::make_unique<ConvexShape>(nullptr);
}

std::unique_ptr<BulletShape> makeEmptyShape() { return std::make_unique<ConvexShape>(std::make_unique<btEmptyShape>()); }

// ---------------------------------------------------------------- descriptions

ShapeDesc ShapeDesc::box(const Vec3& halfExtents) {
    ShapeDesc s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    return s;
}

ShapeDesc ShapeDesc::sphere(float radius) {
    ShapeDesc s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    return s;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, int axis) {
    ShapeDesc s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

ShapeDesc ShapeDesc::triangles(std::shared_ptr<const TriangleMesh> mesh, const Vec3& scale) {
    ShapeDesc s;
    s.kind = Kind::Mesh;
    s.mesh = std::move(mesh);
    s.meshScale = scale;
    return s;
}

// Compares only the fields the kind uses; leftovers in the others do not matter. Meshes are
// compared by pointer, so changing a mesh's contents in place would go unnoticed.
bool ShapeDesc::operator==(const ShapeDesc& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Box: return halfExtents == o.halfExtents;
        case Kind::Sphere: return radius == o.radius;
        case Kind::Capsule: return radius == o.radius && height == o.height && axis == o.axis;
        case Kind::Mesh: return mesh == o.mesh && meshScale == o.meshScale;
    }
    return false;
}

}  // namespace o17
