// SPDX-License-Identifier: MIT
// World poses are cached: after any change of a local pose or a parent, what a transform reads is
// what the chain of local poses gives when multiplied out afresh, and its world version says it
// changed.
#include "tests/core/core_test_support.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace o17::test {
namespace {

/// The world matrix multiplied out from the local poses, with no cache.
Mat4 chainMatrix(const Transform& t) {
    // Read from right to left: a point is scaled first, then turned, then moved. The parent's
    // matrix goes on the left below, so it acts after the child's own pose.
    Mat4 local = glm::translate(Mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                 glm::scale(Mat4(1.0f), t.localScale);
    return t.parent() ? chainMatrix(*t.parent()) * local : local;
}

// Compares each part with an absolute tolerance of 0.0001, because the cached pose and the fresh
// product may round differently.
bool near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(CoreTest, AWorldPoseReadAfterAChangeIsTheChainMultipliedOutAfresh) {
    struct Case {
        const char* what;
        std::function<void(GameObject& top, GameObject& mid, GameObject& leaf, GameObject& other)> change;
    };
    // The case that changes nothing must stay first: the version check below tells it from the
    // others by its place in the list.
    const std::vector<Case> cases = {
        {"the leaf put where it is", [](GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             leaf.transform().setLocalPosition(leaf.transform().localPosition);
         }},
        {"the leaf moved", [](GameObject&, GameObject&, GameObject& leaf, GameObject&) { leaf.transform().setLocalPosition(leaf.transform().localPosition + Vec3(2, 0, 0)); }},
        {"the middle turned",
         [](GameObject&, GameObject& mid, GameObject&, GameObject&) { mid.transform().setLocalEulerAngles({0, 30, 0}); }},
        {"the top scaled", [](GameObject& top, GameObject&, GameObject&, GameObject&) { top.transform().setLocalScale({2, 1, 3}); }},
        {"the top moved in world space",
         [](GameObject& top, GameObject&, GameObject&, GameObject&) { top.transform().setPosition({-4, 0, 9}); }},
        {"the leaf moved to another parent",
         [](GameObject&, GameObject&, GameObject& leaf, GameObject& other) { leaf.transform().setParent(&other.transform(), false); }},
        {"the middle made a root",
         [](GameObject&, GameObject& mid, GameObject&, GameObject&) { mid.transform().setParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty world, so no pose or cache is left from the one before.
        World::get().reset();
        GameObject* top = createObject("Top");
        GameObject* mid = createObject("Mid");
        GameObject* leaf = createObject("Leaf");
        GameObject* other = createObject("Other");
        mid->transform().setParent(&top->transform(), false);
        leaf->transform().setParent(&mid->transform(), false);
        // Before the change the leaf stands at (6, 3, 2). Top's quarter turn about y takes Mid's
        // (0, 1, 5) to (5, 1, 0), which puts Mid at (6, 3, 3), and takes the leaf's (1, 0, 0) to
        // (0, 0, -1).
        top->transform().setLocalPosition({1, 2, 3});
        top->transform().setLocalEulerAngles({0, 90, 0});
        mid->transform().setLocalPosition({0, 1, 5});
        mid->transform().setLocalScale({1, 2, 1});
        leaf->transform().setLocalPosition({1, 0, 0});
        other->transform().setLocalPosition({10, 0, 0});
        other->transform().setLocalEulerAngles({45, 0, 0});
        (void)leaf->transform().position();  // cached from here on
        (void)leaf->transform().rotation();
        // Taken after the reads above, so that a later difference comes from the change and not
        // from filling the cache.
        const uint64_t version = leaf->transform().worldVersion();
        c.change(*top, *mid, *leaf, *other);
        const Transform& t = leaf->transform();
        // c is a reference into the list, so comparing addresses finds the first case. There the
        // version must stay the same, since the position set is the one already held; in the
        // others it must differ.
        EXPECT_EQ(t.worldVersion() != version, &c != &cases.front()) << "the version tells a change";
        const Mat4 want = chainMatrix(t);
        // glm stores matrices by column, and the fourth column holds the position.
        EXPECT_TRUE(near(t.position(), Vec3(want[3])));
        EXPECT_TRUE(near(t.transformPoint({0, 0, 1}), Vec3(want * Vec4(0, 0, 1, 1))));
        Vec3 scale{1, 1, 1};
        Quat rotation{1, 0, 0, 0};
        // Climbs from the leaf to its root. Scales are multiplied part by part and not read from
        // the matrix, where a turn between uneven scales would mix them. Each parent's rotation
        // goes on the left, as in chainMatrix.
        for (const Transform* p = &t; p; p = p->parent()) {
            scale *= p->localScale;
            rotation = p->localRotation * rotation;
        }
        EXPECT_TRUE(near(t.lossyScale(), scale));
        EXPECT_TRUE(near(t.forward(), rotation * Vec3(0, 0, 1)));
    }
}

}  // namespace
}  // namespace o17::test
