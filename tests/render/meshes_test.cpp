// Procedural meshes: well-formed triangles facing outwards, filling the size they are made for.
#include "engine/render/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace o17::render {
namespace {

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
        Vec3 n = math::cross(b - a, c - a);
        if (math::length(n) < 1e-9f) continue;
        if (math::dot(n, (a + b + c) / 3.0f - centre) < 0) ++inward;
    }
    return inward;
}

TEST(Meshes, SolidsAreClosedOutwardFacingAndFillTheirSize) {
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
        EXPECT_NEAR(hi.y - lo.y, size.y, 1e-3f) << name << " is as tall as asked";
    }
    // Crates and walls are several blocks; the single solids are convex round their centre.
    for (const char* name : {"box", "sphere", "capsule", "cylinder"})
        EXPECT_EQ(inwardTriangles(*meshFor(name, size), Vec3(0)), 0) << name;
}

TEST(Meshes, CapsuleKeepsRoundEndsOfItsRadius) {
    Mesh m = capsule({0.4f, 2.0f, 0.4f});
    for (const Vec3& p : m.positions) {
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
            ASSERT_GT(math::cross(b - a, c - a).y, 0.0f) << name << " triangle " << t / 3;
        }
    }
    EXPECT_GT(meshFor("terrain", size)->boundsMax().y, 1.0f) << "the terrain has hills";
    EXPECT_NEAR(terrainHeight(size, -20, 3), 0.0f, 1e-4f) << "patch edges meet the ground";
}

TEST(Meshes, MeshesAreMadeOncePerNameAndSize) {
    EXPECT_EQ(meshFor("box", {1, 2, 3}), meshFor("box", {1, 2, 3}));
    EXPECT_NE(meshFor("box", {1, 2, 3}), meshFor("box", {1, 2, 4}));
    EXPECT_EQ(meshFor("teapot", {1, 1, 1}), nullptr);
    for (const std::string& name : meshNames()) EXPECT_NE(meshFor(name, {1, 1, 1}), nullptr) << name;
}

TEST(Meshes, AppendMovesPositionsAndTurnsNormals) {
    Mesh m;
    m.append(box({1, 1, 1}), glm::translate(Mat4(1.0f), Vec3(10, 0, 0)) * glm::mat4_cast(math::euler(0, 90, 0)));
    EXPECT_NEAR(m.boundsMin().x, 9.5f, 1e-4f);
    EXPECT_EQ(inwardTriangles(m, Vec3(10, 0, 0)), 0);
}

}  // namespace
}  // namespace o17::render

namespace o17::render {
namespace {

/// The triangles of a mesh as corner positions, in a canonical order, to compare meshes by shape.
std::vector<std::array<float, 9>> trianglesOf(const Mesh& m) {
    std::vector<std::array<float, 9>> out;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        std::array<float, 9> corners{};
        for (int c = 0; c < 3; ++c)
            for (int axis = 0; axis < 3; ++axis) corners[c * 3 + axis] = m.positions[m.indices[t + c]][axis];
        out.push_back(corners);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshPieces, AWideMeshIsCutIntoPiecesThatTogetherAreTheWholeMesh) {
    const Mesh* ground = meshFor("terrain", Vec3(160, 8, 120));
    const std::vector<const Mesh*>& pieces = piecesOf(*ground);
    // About kPieceSize a side: 160 / 24 and 120 / 24 round to 7 by 5.
    EXPECT_EQ(pieces.size(), 35u);
    Mesh together;
    for (const Mesh* piece : pieces) {
        expectWellFormed(*piece, "piece");
        Vec3 span = piece->boundsMax() - piece->boundsMin();
        EXPECT_LT(span.x, kPieceSize * 1.2f);
        EXPECT_LT(span.z, kPieceSize * 1.2f);
        together.append(*piece, Mat4(1));
    }
    EXPECT_EQ(trianglesOf(together), trianglesOf(*ground)) << "every triangle in exactly one piece";
    EXPECT_EQ(&piecesOf(*ground), &pieces) << "cut once and kept";
}

TEST(MeshPieces, AMeshUnderTwoPiecesWideAndDeepIsItsOwnPiece) {
    for (Vec3 size : {Vec3(1, 2, 1), Vec3(30, 1, 30), Vec3(34, 1, 10)}) {
        const Mesh* m = meshFor("plane", size);
        ASSERT_EQ(piecesOf(*m).size(), 1u) << size.x << " x " << size.z;
        EXPECT_EQ(piecesOf(*m)[0], m);
    }
    EXPECT_EQ(piecesOf(*meshFor("plane", Vec3(40, 1, 10))).size(), 2u) << "two pieces across, one deep";
}

}  // namespace
}  // namespace o17::render
