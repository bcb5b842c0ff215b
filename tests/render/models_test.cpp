// SPDX-License-Identifier: MIT
// Models: their named parts, meshes and colliders, built in code or by the Model component.
#include "platform/models.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace o17 {
namespace {

// Builds models in two ways, by calling the Models builders directly and by putting an object with
// a Model component into the scene, then looks up the resulting parts by path and checks their
// meshes and colliders. The objects live in the one World that the fixture resets around each
// test. For the component route, modelObject prepares the object outside the scene and enters it
// last. The ray test also runs a frame of this length before it queries the physics.
constexpr float kFrame = 1.0f / 60.0f;

class ModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // World and the debug log outlive a test, so both start empty; the unknown kind test reads
        // the last logged line.
        World::get().reset();
        Debug::clear();
    }
    void TearDown() override { World::get().reset(); }

    static int descendants(const GameObject& go) {
        int n = 0;
        // Counts the whole subtree without the object itself: for root, hips, spine, head in a
        // chain, head gives 0, spine 1, hips 2 and root 3.
        for (const GameObject* c : go.children()) n += 1 + descendants(*c);
        return n;
    }
    /// A staged object with a Model of `kind`, then put into the scene (as the scene loader does).
    static GameObject* modelObject(const std::string& kind, const std::function<void(GameObject&)>& declare = {}) {
        GameObject* go = World::get().create("Model " + kind, false);
        go->addComponent<Model>()->kind = kind;
        if (declare) declare(*go);
        // Entering the scene comes last, so the kind and any declared children are already in
        // place when the Model builds its parts.
        World::get().enterScene(*go);
        return go;
    }
};

// One expected part: a slash-separated path from the root, which is itself not named, with the
// mesh and collider type wanted there.
struct PartSpec {
    const char* path;
    const char* mesh;
    const char* collider;  ///< "" for none
};

void expectParts(GameObject& root, const std::vector<PartSpec>& parts) {
    for (const PartSpec& p : parts) {
        Transform* t = root.transform().find(p.path);
        // A missing part ends expectParts at once, because the lines below dereference it; later
        // parts of the list are then not looked at.
        ASSERT_NE(t, nullptr) << root.name << ": " << p.path;
        auto* r = t->gameObject()->getComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << p.path;
        EXPECT_EQ(r->mesh, p.mesh) << p.path;
        Collider* c = t->gameObject()->getComponent<Collider>();
        // Having no collider is a requirement too, so a limb that gains one fails the test.
        if (std::string(p.collider).empty()) {
            EXPECT_EQ(c, nullptr) << p.path;
        } else {
            ASSERT_NE(c, nullptr) << p.path;
            EXPECT_EQ(c->typeName(), p.collider) << p.path;
        }
    }
}

// Shared by the soldier and the zombie. The lookup goes from this list to the model, so extra
// parts such as the weapon pass unnoticed and need checks of their own.
const std::vector<PartSpec> kHumanoid = {
    {"hips", "box", ""},
    {"hips/spine", "box", "CapsuleCollider"},
    {"hips/spine/head", "sphere", "SphereCollider"},
    {"hips/spine/arm_l", "capsule", ""},
    {"hips/spine/arm_r", "capsule", ""},
    {"hips/leg_l", "capsule", ""},
    {"hips/leg_r", "capsule", ""},
};

TEST_F(ModelsTest, SoldierHasItsNamedPartsWithHeadAndBodyColliders) {
    GameObject* s = Models::buildSoldier("Sniper Target", {0.2f, 0.3f, 0.2f, 1});
    expectParts(*s, kHumanoid);
    expectParts(*s, {{"hips/spine/arm_r/weapon", "box", ""}});
    EXPECT_EQ(s->transform().find("hips/spine")->gameObject()->getComponent<MeshRenderer>()->color,
              Vec4(0.2f, 0.3f, 0.2f, 1));
    // This is a world position, with the offsets of hips and spine added in. The ray test relies
    // on the head being near this height.
    Vec3 head = s->transform().find("hips/spine/head")->position();
    EXPECT_GT(head.y, 1.5f);
    EXPECT_LT(head.y, 1.9f);
    auto* body = s->transform().find("hips/spine")->gameObject()->getComponent<CapsuleCollider>();
    EXPECT_EQ(body->direction, 1);
    EXPECT_GT(body->height, 0.5f);
}

TEST_F(ModelsTest, ZombieIsTheSameBodyWithoutTheGear) {
    GameObject* z = Models::buildZombie("Zombie");
    expectParts(*z, kHumanoid);
    EXPECT_EQ(z->transform().find("hips/spine/arm_r/weapon"), nullptr);
    EXPECT_EQ(z->transform().find("hips/spine/head/helmet"), nullptr);
}

TEST_F(ModelsTest, PropsHaveTheirPartsAndBoxColliders) {
    expectParts(*Models::buildCar("Car"), {{"body", "box", "BoxCollider"},
                                           {"cabin", "box", "BoxCollider"},
                                           {"wheel_fl", "cylinder", ""},
                                           {"wheel_fr", "cylinder", ""},
                                           {"wheel_rl", "cylinder", ""},
                                           {"wheel_rr", "cylinder", ""}});
    expectParts(*Models::buildTimeBomb("_Time_Bomb"),
                {{"case", "box", "BoxCollider"}, {"charge_1", "cylinder", ""}, {"display", "box", ""}});
    expectParts(*Models::buildCrate("Crate"), {{"crate", "crate", "BoxCollider"}});
    expectParts(*Models::buildWall("Wall"), {{"wall", "wall", "BoxCollider"}});
}

TEST_F(ModelsTest, BuildersPlaceTheModelUnderTheParentGiven) {
    GameObject* squad = createObject("Squad");
    // The parent is moved before the build, so hips at x = 10 prove that the soldier sits in the
    // parent's space and not at the world origin.
    squad->transform().setPosition({10, 0, 0});
    GameObject* s = Models::buildSoldier("Rifleman", Models::kUniform, &squad->transform());
    EXPECT_EQ(s->parent(), squad);
    EXPECT_NEAR(s->transform().find("hips")->position().x, 10.0f, 1e-4f);
}

TEST_F(ModelsTest, ModelComponentBuildsEveryKind) {
    // The kinds come from Models itself, so a kind added to that list is covered without a change
    // here.
    for (const std::string& kind : Models::kinds()) {
        GameObject* go = modelObject(kind);
        EXPECT_GT(descendants(*go), 0) << kind;
        EXPECT_NE(go->getComponentInChildren<MeshRenderer>(), nullptr) << kind;
        EXPECT_NE(go->getComponentInChildren<Collider>(), nullptr) << kind;
    }
}

TEST_F(ModelsTest, ModelComponentUsesPartsTheSceneDeclares) {
    GameObject* go = modelObject("soldier", [](GameObject& root) {
        GameObject* hips = World::get().create("hips", false);
        World::get().setParent(*hips, &root);
        GameObject* spine = World::get().create("spine", false);
        World::get().setParent(*spine, hips);
        GameObject* head = World::get().create("head", false);
        // The tag marks the declared head, so that it can be told apart from one the Model might
        // create.
        head->tag = "Enemy";
        World::get().setParent(*head, spine);
    });
    Transform* spine = go->transform().find("hips/spine");
    int heads = 0;
    // find yields a single match even if two heads exist, hence the count over the children; each
    // comparison adds 0 or 1.
    for (int i = 0; i < spine->childCount(); ++i) heads += spine->child(i)->gameObject()->name == "head";
    EXPECT_EQ(heads, 1);
    GameObject* head = spine->find("head")->gameObject();
    EXPECT_EQ(head->tag, "Enemy");
    // The declared head was created bare, so this collider was added by the Model.
    EXPECT_NE(head->getComponent<SphereCollider>(), nullptr);
    EXPECT_GT(head->transform().localPosition.y, 0.5f) << "a declared part is put at its joint";
}

TEST_F(ModelsTest, CopyOfAModelObjectBuildsNoSecondSetOfParts) {
    GameObject* original = modelObject("soldier");
    int parts = descendants(*original);
    GameObject* copy = instantiate(*original, Vec3(3, 0, 0), math::identity());
    // The copy brings both the finished parts and the Model along. Building again would raise the
    // count above that of the original.
    EXPECT_EQ(descendants(*copy), parts);
}

TEST_F(ModelsTest, UnknownKindIsReportedAndBuildsNothing) {
    GameObject* go = modelObject("tank");
    EXPECT_EQ(descendants(*go), 0);
    // The object's name, "Model tank", comes from modelObject. The whole text is compared, so a
    // new or reordered kind changes the expected line.
    EXPECT_EQ(Debug::lines().back(),
              "error: Model on Model tank: unknown kind \"tank\" (known: soldier, zombie, car, timebomb, crate, wall)");
}

TEST_F(ModelsTest, HeadAndBodyCollidersAreHitByRays) {
    GameObject* s = Models::buildSoldier("Target");
    s->transform().setPosition({0, 0, 10});
    // The world steps once after the move, before any ray is cast at the soldier's new place.
    World::get().frame(kFrame);
    RaycastHit hit;
    // The ray runs along z at head height, and the soldier at z = 10 is well within its reach of
    // 50. ASSERT guards the next line, which needs a collider in hit.
    ASSERT_TRUE(Physics::raycast({0, 1.7f, 0}, {0, 0, 1}, &hit, 50));
    EXPECT_EQ(hit.collider->gameObject()->name, "head");
    ASSERT_TRUE(Physics::raycast({0, 1.2f, 0}, {0, 0, 1}, &hit, 50));
    EXPECT_EQ(hit.collider->gameObject()->name, "spine");
}

}  // namespace
}  // namespace o17
