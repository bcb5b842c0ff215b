// SPDX-License-Identifier: MIT
// A round's puff and sound follow what it struck: flesh, a terrain's earth, a crate's wood, a car's
// metal, a mesh's own word, and stone when nothing says.
#include "packages/fps/hit_surface.h"
#include "platform/audio.h"
#include "platform/models.h"
#include "platform/render.h"
#include "platform/terrain.h"
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

using Surface = Effects::Surface;

// Builds one object for each sort of thing a round can strike and follows it from its collider to
// a surface, and from the surface to the name of a clip. The surface depends on what the object
// carries: something that takes damage, a terrain, a model's kind or a mesh's surface word, with
// Hard as the fallback.
class HitSurface : public FpsTest {};

TEST_F(HitSurface, EachStruckThingHasItsSurfaceAndItsOwnSound) {
    auto meshed = [](const std::string& mesh, const std::string& surface) {
        GameObject* go = box(mesh + surface, {0, 0, 0}, {1, 1, 1});
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->surface = surface;
        return go;
    };
    // As a scene says `Model: {kind: car}`.
    auto partOf = [](const char* kind, const char* path) {
        // Created outside the scene so that kind is set before enterScene; the named part is
        // looked up only after that.
        GameObject* root = World::get().create(kind, false);
        root->addComponent<Model>()->kind = kind;
        World::get().enterScene(*root);
        return root->transform().find(path)->gameObject();
    };
    GameObject* ground = createObject("Ground");
    Terrain* terrain = ground->addComponent<Terrain>();
    terrain->size = {20, 2, 20};
    terrain->cells = 4;
    // Its DamageProbe is the one component that sets it apart from the plain box in the last row,
    // and that makes it flesh.
    GameObject* enemy = target("Enemy", {5, 0, 0})->gameObject();
    struct Case {
        const char* what;
        GameObject* object;
        Surface surface;
        const char* clip;
    };
    // The two cylinders share a mesh and differ only in their surface word, so the word must
    // decide. The rock has no word and falls back to Hard.
    const Case cases[] = {
        {"a character", enemy, Surface::Flesh, "bullet_hit_flesh"},
        {"a terrain", ground, Surface::Earth, "bullet_hit_earth"},
        {"a crate", partOf("crate", "crate"), Surface::Wood, "bullet_hit_wood"},
        {"a car", partOf("car", "body"), Surface::Metal, "bullet_hit_metal"},
        {"a rock", meshed("rock", ""), Surface::Hard, "bullet_hit"},
        {"a trunk said to be wood", meshed("cylinder", "wood"), Surface::Wood, "bullet_hit_wood"},
        {"a mast said to be metal", meshed("cylinder", "metal"), Surface::Metal, "bullet_hit_metal"},
        {"a plain box", box("Plain", {0, 0, 0}, {1, 1, 1}), Surface::Hard, "bullet_hit"},
    };
    for (const Case& c : cases) {
        // Searches the children as well, because the collider need not sit on the object named in
        // the row.
        const Collider* collider = c.object->getComponentInChildren<Collider>();
        ASSERT_NE(collider, nullptr) << c.what;
        Surface s = fps::surfaceOf(*collider);
        // Cast to int so that a failure prints two plain numbers.
        EXPECT_EQ(static_cast<int>(s), static_cast<int>(c.surface)) << c.what;
        EXPECT_EQ(fps::hitSoundOf(s), c.clip) << c.what;
        // A name can match the table and still have no clip behind it, which would leave the hit
        // silent.
        EXPECT_TRUE(AudioClips::exists(fps::hitSoundOf(s))) << c.what;
    }
}

}  // namespace
}  // namespace o17::test
