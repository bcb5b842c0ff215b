// SPDX-License-Identifier: MIT
// Procedural meshes: well-formed triangles facing outwards, filling the size they are made for.
#include "engine/render/meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace o17::render {
namespace {

// Checks generated meshes by walking the position, normal and index arrays that meshFor,
// stretchedMeshFor and the direct builders hand back. Indices are read in threes, and the cross
// product of two edges tells which way a triangle faces. expectWellFormed runs before the loops
// over a mesh it is given, since it proves that indices stay in range. An ASSERT inside these void
// helpers ends the helper alone, so the calling test carries on after a failure. Meshes from
// meshFor are shared by name, size and detail, which is why several tests compare pointers instead
// of contents.
void expectWellFormed(const Mesh& m, const std::string& what) {
    ASSERT_FALSE(m.positions.empty()) << what;
    ASSERT_EQ(m.positions.size(), m.normals.size()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << what;
    for (const Vec3& n : m.normals) ASSERT_NEAR(math::length(n), 1.0f, 1e-3f) << what;
}

/// Every non-degenerate triangle of a mesh that is convex round its origin faces away from it.
int inwardTriangles(const Mesh& m, const Vec3& centre) {
    int inward = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // The winding decides the sign. The top triangle (-0.5, 0.5, -0.5), (-0.5, 0.5, 0.5),
        // (0.5, 0.5, 0.5) of a unit box gives (0, 1, 0), pointing out; swapping two corners would
        // give (0, -1, 0).
        Vec3 n = math::cross(b - a, c - a);
        // A triangle without area has a normal of rounding noise, whose direction says nothing.
        if (math::length(n) < 1e-9f) continue;
        if (math::dot(n, (a + b + c) / 3.0f - centre) < 0) ++inward;
    }
    return inward;
}

TEST(Meshes, SolidsAreClosedOutwardFacingAndFillTheirSize) {
    // Three different extents let a builder that mixes up two axes break the bounds: the half
    // sizes are 0.3, 0.9 and 0.2.
    const Vec3 size{0.6f, 1.8f, 0.4f};
    for (const char* name : {"box", "sphere", "capsule", "cylinder", "crate", "wall"}) {
        const Mesh* m = meshFor(name, size);
        ASSERT_NE(m, nullptr) << name;
        expectWellFormed(*m, name);
        Vec3 lo = m->boundsMin(), hi = m->boundsMax();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], -size[axis] / 2 - 1e-4f) << name << " axis " << axis;
            EXPECT_LE(hi[axis], size[axis] / 2 + 1e-4f) << name << " axis " << axis;
        }
        // The height must be reached exactly, while the loop above lets a shape be narrower than
        // asked in x and z.
        EXPECT_NEAR(hi.y - lo.y, size.y, 1e-3f) << name << " is as tall as asked";
    }
    // Crates and walls are several blocks; the single solids are convex round their centre.
    for (const char* name : {"box", "sphere", "capsule", "cylinder"})
        EXPECT_EQ(inwardTriangles(*meshFor(name, size), Vec3(0)), 0) << name;
}

TEST(Meshes, CapsuleKeepsRoundEndsOfItsRadius) {
    Mesh m = capsule({0.4f, 2.0f, 0.4f});
    for (const Vec3& p : m.positions) {
        // Radius 0.2 leaves a straight half length of 2.0 / 2 - 0.2 = 0.8. The tip at y = 1.0 has
        // axial 0.2 and no sideways distance; a side vertex has axial 0 and must lie 0.2 from the
        // y axis.
        float axial = std::max(0.0f, std::fabs(p.y) - 0.8f);  // distance past the straight part
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z + axial * axial), 0.2f, 1e-3f);
    }
}

TEST(Meshes, PlaneAndTerrainLieOnTheGroundFacingUp) {
    const Vec3 size{40, 6, 30};
    for (const char* name : {"plane", "terrain"}) {
        const Mesh* m = meshFor(name, size);
        ASSERT_NE(m, nullptr);
        expectWellFormed(*m, name);
        EXPECT_GE(m->boundsMin().y, -1e-4f) << name;
        EXPECT_LE(m->boundsMax().y, size.y + 1e-4f) << name;
        EXPECT_NEAR(m->boundsMax().x - m->boundsMin().x, size.x, 1e-3f) << name;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                 c = m->positions[m->indices[t + 2]];
            // The comparison is strict, so a triangle without area fails here, unlike in
            // inwardTriangles.
            ASSERT_GT(math::cross(b - a, c - a).y, 0.0f) << name << " triangle " << t / 3;
        }
    }
    EXPECT_GT(meshFor("terrain", size)->boundsMax().y, 1.0f) << "the terrain has hills";
    // x = -20 is half of the 40 width, hence on the border of the patch.
    EXPECT_NEAR(terrainHeight(size, -20, 3), 0.0f, 1e-4f) << "patch edges meet the ground";
}

TEST(Meshes, MeshesAreMadeOncePerNameAndSize) {
    EXPECT_EQ(meshFor("box", {1, 2, 3}), meshFor("box", {1, 2, 3}));
    // The sizes differ in z alone, so a lookup that ignored that axis would be caught.
    EXPECT_NE(meshFor("box", {1, 2, 3}), meshFor("box", {1, 2, 4}));
    EXPECT_EQ(meshFor("teapot", {1, 1, 1}), nullptr);
    for (const std::string& name : meshNames()) EXPECT_NE(meshFor(name, {1, 1, 1}), nullptr) << name;
}

/// A stretched mesh drawn as the renderer draws it: positions times the stretch, normals by the inverse.
void expectLooksLike(const StretchedMesh& drawn, const Mesh& made, const std::string& what) {
    ASSERT_NE(drawn.mesh, nullptr) << what;
    ASSERT_EQ(drawn.mesh->positions.size(), made.positions.size()) << what;
    // Equal indices mean equal triangles, so vertex i of one mesh can be compared with vertex i of
    // the other.
    ASSERT_EQ(drawn.mesh->indices, made.indices) << what;
    for (size_t i = 0; i < made.positions.size(); ++i) {
        Vec3 p = drawn.mesh->positions[i] * drawn.stretch;
        // Normals are divided so that they stay square to the surface. With a stretch of (2, 1,
        // 1), the normal (0.707, 0.707, 0) becomes (0.447, 0.894, 0); multiplying would tilt it
        // the wrong way.
        Vec3 n = math::normalized(drawn.mesh->normals[i] / drawn.stretch);
        ASSERT_NEAR(math::length(p - made.positions[i]), 0.0f, 1e-4f) << what << " vertex " << i;
        ASSERT_NEAR(math::length(n - made.normals[i]), 0.0f, 1e-3f) << what << " normal " << i;
    }
}

TEST(Meshes, KindsThatStretchShareOneMeshAtEverySizeAndLookAsIfMadeForIt) {
    const Vec3 size{3.0f, 0.4f, 1.7f};
    for (int detail = 0; detail < kLevelsOfDetail; ++detail)
        for (const char* name : {"box", "plane", "cylinder", "cone", "roof", "rock"}) {
            std::string what = std::string(name) + " at detail " + std::to_string(detail);
            StretchedMesh drawn = stretchedMeshFor(name, size, detail);
            expectLooksLike(drawn, *meshFor(name, size, detail), what);
            // A very different size at the same detail must yield the same pointer, leaving the
            // stretch to carry the size.
            EXPECT_EQ(drawn.mesh, stretchedMeshFor(name, {0.2f, 5, 9}, detail).mesh) << what << ": one mesh";
        }
    EXPECT_EQ(stretchedMeshFor("plane", size).stretch, Vec3(3.0f, 1.0f, 1.7f)) << "a plane has no height";
}

TEST(Meshes, KindsThatDoNotStretchAndFlatSizesAreMadeForTheirSize) {
    const struct {
        const char* name;
        Vec3 size;
    } cases[] = {{"sphere", {0.28f, 0.17f, 0.29f}}, {"capsule", {0.12f, 0.62f, 0.12f}}, {"crate", {1, 2, 1}},
                 {"wall", {3, 1.2f, 0.3f}},         {"terrain", {40, 6, 30}},           {"box", {2, 0, 1}},
                 {"cylinder", {0, 1, 1}}};
    // The last two kinds normally stretch, but a zero extent used as a stretch would make the
    // division of normals a division by zero. They get a mesh of their own and a stretch of 1.
    for (const auto& c : cases) {
        StretchedMesh drawn = stretchedMeshFor(c.name, c.size);
        EXPECT_EQ(drawn.mesh, meshFor(c.name, c.size)) << c.name;
        EXPECT_EQ(drawn.stretch, Vec3(1)) << c.name;
    }
    EXPECT_EQ(stretchedMeshFor("teapot", {1, 1, 1}).mesh, nullptr);
}

TEST(Meshes, ALevelOfDetailAKindLacksIsTheCoarsestItHas) {
    const Vec3 size{1, 2, 1};
    for (const char* name : {"box", "plane", "wall", "roof", "rock"})
        EXPECT_EQ(meshFor(name, size, 2), meshFor(name, size, 0)) << name;
    EXPECT_EQ(meshFor("crate", size, 2), meshFor("crate", size, 1));
    EXPECT_EQ(meshFor("cone", size, 2), meshFor("cone", size, 1));
    for (const char* name : {"sphere", "capsule", "cylinder", "terrain"}) {
        EXPECT_NE(meshFor(name, size, 1), meshFor(name, size, 0)) << name;
        EXPECT_NE(meshFor(name, size, 2), meshFor(name, size, 1)) << name;
    }
}

TEST(Meshes, AppendMovesPositionsAndTurnsNormals) {
    Mesh m;
    // The right-hand matrix acts first: the box turns about its own centre and then moves. In the
    // other order it would swing round the origin to z = -10.
    m.append(box({1, 1, 1}), glm::translate(Mat4(1.0f), Vec3(10, 0, 0)) * glm::mat4_cast(math::euler(0, 90, 0)));
    EXPECT_NEAR(m.boundsMin().x, 9.5f, 1e-4f);
    // The centre moves with the box. Measured from the origin, the face at x = 9.5 would count as
    // inward.
    EXPECT_EQ(inwardTriangles(m, Vec3(10, 0, 0)), 0);
}

}  // namespace
}  // namespace o17::render
